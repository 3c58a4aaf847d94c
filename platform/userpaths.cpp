#include "platform/userpaths.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zynor {

namespace {

// A folder's name without closing separators, but for the root itself.
std::string FolderName(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// name in folder, with one separator between them.
std::string Below(const std::string& folder, const std::string& name)
{
    return (folder == "/" ? std::string() : folder) + '/' + name;
}

std::string HomeFolder(const Environment& environment)
{
    if (const auto home = environment("HOME"); home && !home->empty())
        return FolderName(*home);
    // A session started without HOME still has a home in the user database.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return FolderName(entry->pw_dir);
    return {};
}

// The folder an XDG variable names; its default under home when the variable
// is unset, empty or relative.
std::string XdgFolder(const Environment& environment, const char* variable, const std::string& home,
                      const char* defaultUnderHome)
{
    if (const auto value = environment(variable); value && value->starts_with('/'))
        return FolderName(*value);
    return Below(home, defaultUnderHome);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::optional<std::string> ProcessEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

UserPaths::UserPaths(std::string appDir, bool portable, const Environment& environment)
    : m_appDir(std::move(appDir)), m_portable(portable), m_home(HomeFolder(environment))
{
    const std::string configBase = XdgFolder(environment, "XDG_CONFIG_HOME", m_home, ".config");
    m_configFolder = Below(configBase, "zynor/");
    m_autostartFolder = Below(configBase, "autostart/");
    m_dataFolder = Below(XdgFolder(environment, "XDG_DATA_HOME", m_home, ".local/share"), "zynor/");
}

UserPaths UserPaths::ForProgram(const std::string& appDir)
{
    return UserPaths(appDir, DataFolderWritable(appDir), ProcessEnvironment);
}

std::string UserPaths::ConfigFile() const
{
    return m_portable ? m_appDir + "dane/konfiguracja.ini" : m_configFolder + "konfiguracja.ini";
}

std::string UserPaths::PrintFile() const
{
    return m_portable ? m_appDir + "Zynor.txt" : m_dataFolder + "Zynor.txt";
}

std::string UserPaths::FavouritesFile() const
{
    return m_portable ? m_appDir + "dane/ulubione.txt" : m_dataFolder + "ulubione.txt";
}

std::string UserPaths::TemplateFile() const
{
    // Built as the program always has; the doubled separator shows in messages.
    return m_appDir + "/dane/szablony_html/szablon.html";
}

std::string UserPaths::Collection() const
{
    const std::string own = OwnCollection();
    if (!m_dataFolder.empty() && PathExists(own))
        return own;
    return m_appDir + "dane/cytaty/cytaty.dbc";
}

std::string UserPaths::OwnCollection() const
{
    return m_dataFolder + "cytaty.dbc";
}

std::string UserPaths::SaveFolder() const
{
    return m_portable ? std::string() : m_home;
}

std::string UserPaths::LoginQuotationEntry() const
{
    return m_autostartFolder + "zynor-cytat-dnia.desktop";
}

bool PathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool DataFolderWritable(const std::string& appDir)
{
    const std::string folder = appDir + "dane";
    // The effective user's permission, and a read-only file system refuses
    // root as well.
    return IsFolder(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

bool MakeFolderFor(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = file.substr(0, slash);
    // Folder by folder from the root, leaving alone those that are there:
    // some file systems refuse a mkdir in a folder the user cannot write
    // before they see that the new folder exists.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!IsFolder(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    return IsFolder(folder);
}

} // namespace zynor
