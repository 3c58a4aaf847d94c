#include "platform/userpaths.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace zynor;
using namespace zynor::test;
namespace fs = std::filesystem;

Environment Env(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

// Runs check in a child process as the user "nobody" and gives its exit
// status; nothing when there is no such user or the change of user fails.
std::optional<int> StatusAsNobody(const std::function<int()>& check)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0)
        return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return std::nullopt;
    return WEXITSTATUS(status);
}

TEST(UserPaths, PortableKeepsEverythingInTheProgramFolder)
{
    const UserPaths paths("/opt/zynor/", true, Env({{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "/home/ala/cfg"}}));
    EXPECT_TRUE(paths.Portable());
    EXPECT_EQ(paths.ConfigFile(), "/opt/zynor/dane/konfiguracja.ini");
    EXPECT_EQ(paths.PrintFile(), "/opt/zynor/Zynor.txt");
    EXPECT_EQ(paths.FavouritesFile(), "/opt/zynor/dane/ulubione.txt");
    EXPECT_EQ(paths.TemplateFile(), "/opt/zynor//dane/szablony_html/szablon.html");
    EXPECT_EQ(paths.Collection(), "/opt/zynor/dane/cytaty/cytaty.dbc");
    EXPECT_EQ(paths.SaveFolder(), "");
    EXPECT_EQ(paths.OwnCollection(), "/home/ala/.local/share/zynor/cytaty.dbc");
    // The desktop looks for autostart entries in the user's folder alone.
    EXPECT_EQ(paths.LoginQuotationEntry(), "/home/ala/cfg/autostart/zynor-cytat-dnia.desktop");
}

TEST(UserPaths, SharedWritesIntoTheUsersXdgFolders)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string config; // folder of konfiguracja.ini
        std::string data;   // folder of Zynor.txt, ulubione.txt and cytaty.dbc
        std::string home;
    };
    const Case cases[] = {
        {"Defaults", {{"HOME", "/home/ala"}}, "/home/ala/.config/zynor/", "/home/ala/.local/share/zynor/", "/home/ala"},
        {"XdgFolders",
         {{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "/srv/cfg"}, {"XDG_DATA_HOME", "/srv/dane ż"}},
         "/srv/cfg/zynor/",
         "/srv/dane ż/zynor/",
         "/home/ala"},
        {"RelativeOrEmptyXdgIgnored",
         {{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
         "/home/ala/.config/zynor/",
         "/home/ala/.local/share/zynor/",
         "/home/ala"},
        {"ClosingSeparatorsDropped",
         {{"HOME", "/home/ala//"}, {"XDG_DATA_HOME", "/srv/dane/"}},
         "/home/ala/.config/zynor/",
         "/srv/dane/zynor/",
         "/home/ala"},
        {"RootAsHome", {{"HOME", "/"}, {"XDG_CONFIG_HOME", "//"}}, "/zynor/", "/.local/share/zynor/", "/"},
    };
    for (const Case& c : cases) {
        const UserPaths paths("/usr/lib/zynor/", false, Env(c.environment));
        EXPECT_FALSE(paths.Portable());
        EXPECT_EQ(paths.ConfigFile(), c.config + "konfiguracja.ini") << c.name;
        EXPECT_EQ(paths.PrintFile(), c.data + "Zynor.txt") << c.name;
        EXPECT_EQ(paths.FavouritesFile(), c.data + "ulubione.txt") << c.name;
        EXPECT_EQ(paths.OwnCollection(), c.data + "cytaty.dbc") << c.name;
        EXPECT_EQ(paths.SaveFolder(), c.home) << c.name;
        EXPECT_EQ(paths.LoginQuotationEntry(),
                  c.config.substr(0, c.config.size() - 6) + "autostart/zynor-cytat-dnia.desktop")
            << c.name;
        // What the program only reads stays where it was installed.
        EXPECT_EQ(paths.TemplateFile(), "/usr/lib/zynor//dane/szablony_html/szablon.html") << c.name;
        EXPECT_EQ(paths.Collection(), "/usr/lib/zynor/dane/cytaty/cytaty.dbc") << c.name;
    }
}

TEST(UserPaths, WithoutHomeTheUserDatabaseTells)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string home = fs::path(entry->pw_dir).string();
    const UserPaths paths("/usr/lib/zynor/", false, Env({}));
    EXPECT_EQ(paths.ConfigFile(), (home == "/" ? "" : home) + "/.config/zynor/konfiguracja.ini");
    EXPECT_EQ(paths.SaveFolder(), home);
}

// The user's own collection wins in both kinds of install, as soon as it is there.
TEST(UserPaths, OwnCollectionTakesThePlaceOfTheShippedOne)
{
    TempFolder folder("zynor-paths");
    const auto environment = Env({{"HOME", "/nonexistent"}, {"XDG_DATA_HOME", folder.File("data")}});
    for (const bool portable : {true, false}) {
        const UserPaths paths("/usr/lib/zynor/", portable, environment);
        EXPECT_EQ(paths.Collection(), "/usr/lib/zynor/dane/cytaty/cytaty.dbc") << portable;
        ASSERT_TRUE(MakeFolderFor(paths.OwnCollection()));
        WriteBytes(paths.OwnCollection(), "Moje\r\n\r\n");
        EXPECT_EQ(paths.Collection(), folder.File("data/zynor/cytaty.dbc")) << portable;
        fs::remove_all(folder.File("data"));
    }
}

TEST(UserPaths, MakeFolderForMakesOnlyWhatIsMissing)
{
    TempFolder folder("zynor-paths");
    ::chmod(folder.Path().c_str(), 0755);
    ASSERT_TRUE(MakeFolderFor(folder.File("a/b/c/konfiguracja.ini")));
    for (const char* made : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(fs::status(folder.File(made)).permissions(), fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(folder.Path()).permissions() & fs::perms::all, fs::perms(0755)) << "left as it was";
    EXPECT_TRUE(MakeFolderFor(folder.File("a/b/c/Zynor.txt")));
    EXPECT_FALSE(fs::exists(folder.File("a/b/c/konfiguracja.ini"))) << "folders only";

    WriteBytes(folder.File("plik"), "x");
    EXPECT_FALSE(MakeFolderFor(folder.File("plik/zynor/konfiguracja.ini")));
    EXPECT_FALSE(MakeFolderFor(folder.File("plik/konfiguracja.ini")));
}

// The program folder decides the kind: the build folder and a folder of the
// user's own are portable; a data folder the user cannot write, or none, is
// shared.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Open to other users, so that a child running as nobody reaches it.
        ::chmod(folder.Path().c_str(), 0755);
        fs::create_directories(appDir + "dane/cytaty");
    }

    void TearDown() override { ::chmod((appDir + "dane").c_str(), 0755); }

    TempFolder folder{"zynor-program"};
    const std::string appDir = folder.Path();
};

TEST_F(ProgramFolder, WritableDataFolderIsPortable)
{
    EXPECT_TRUE(DataFolderWritable(appDir));
    EXPECT_TRUE(UserPaths::ForProgram(appDir).Portable());
    EXPECT_EQ(UserPaths::ForProgram(appDir).ConfigFile(), appDir + "dane/konfiguracja.ini");

    fs::remove_all(appDir + "dane");
    EXPECT_FALSE(DataFolderWritable(appDir)) << "no data folder";
    WriteBytes(appDir + "dane", "");
    EXPECT_FALSE(DataFolderWritable(appDir)) << "a file named dane";
}

// Root may write any folder, so the read-only data folder of a shared install
// is checked as an ordinary user.
TEST_F(ProgramFolder, ReadOnlyDataFolderIsSharedForAnOrdinaryUser)
{
    ASSERT_EQ(::chmod((appDir + "dane").c_str(), 0555), 0);
    const std::string appDirCopy = appDir;
    const auto sharedForThisUser = [appDirCopy] {
        const UserPaths paths = UserPaths::ForProgram(appDirCopy);
        const bool shared = !DataFolderWritable(appDirCopy) && !paths.Portable();
        return shared && paths.ConfigFile().find("/dane/") == std::string::npos ? 0 : 1;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(sharedForThisUser(), 0);
        return;
    }
    const std::optional<int> status = StatusAsNobody(sharedForThisUser);
    if (!status)
        GTEST_SKIP() << "running as root with no user \"nobody\" to switch to: a read-only data folder cannot be "
                        "checked, since root may write it";
    EXPECT_EQ(*status, 0) << "a data folder nobody cannot write must make the install shared";

    // The same folder, made nobody's own, is portable for nobody.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_EQ(::chown((appDir + "dane").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod((appDir + "dane").c_str(), 0755), 0);
    EXPECT_EQ(StatusAsNobody([appDirCopy] { return UserPaths::ForProgram(appDirCopy).Portable() ? 0 : 1; }), 0);
}

} // namespace
