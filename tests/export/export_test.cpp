#include "core/error.h"
#include "core/linelist.h"
#include "export/builders.h"
#include "export/commands.h"
#include "tests/support/expecterror.h"
#include "tests/support/exportfakes.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace zynor;
using namespace zynor::test;
namespace fs = std::filesystem;

std::string Fixture(const std::string& name)
{
    return ReadWholeFile(std::string(ZYNOR_TEST_DATA) + "/" + name);
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// An application folder of its own, removed after the test.
class AppDirFixture : public ::testing::Test {
protected:
    void InstallTemplate(const std::string& fixture)
    {
        fs::create_directories(appDir + "dane/szablony_html");
        WriteBytes(templateFile, Fixture(fixture));
    }

    TempFolder folder{"zynor-export"};
    const std::string appDir = folder.Path();
    const std::string templateFile = appDir + "dane/szablony_html/szablon.html";
    const std::string printFile = appDir + "Zynor.txt";
};

// "Zażółć gęślą jaźń.", a text with every character the page escapes, "ŹDŹBŁO".
const std::string kPolish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1.";
const std::string kMarkup = "Gdy a < b && b > c, m\xF3wi \"tak\".";
const std::string kCapitals = "\x8F" "D\x8F" "B\xA3O";
const std::string kSearch = "g\xEA\x9C & <b>";

FakeRows ThreeOfFive()
{
    return FakeRows({{"Witaj", false}, {kPolish, true}, {"pomini\xEAty", false}, {kMarkup, true}, {kCapitals, true}});
}

TEST(SelectedRows, TopToBottomWhateverWasSelected)
{
    std::vector<ListRow> rows;
    // Appended, not "r" + std::to_string(i): GCC 12 at -O2 takes that
    // operator+ for an overlapping copy (a false -Wrestrict).
    for (int i = 0; i < 12; ++i)
        rows.push_back({std::string("r").append(std::to_string(i)), i == 9 || i == 5 || i == 2});
    EXPECT_EQ(SelectedRows(FakeRows(rows)), (std::vector<std::string>{"r2", "r5", "r9"}));

    for (auto& row : rows)
        row.selected = false;
    EXPECT_TRUE(SelectedRows(FakeRows(rows)).empty());

    for (auto& row : rows)
        row.selected = true;
    EXPECT_EQ(SelectedRows(FakeRows(rows)).size(), rows.size());
    EXPECT_EQ(SelectedRows(FakeRows(rows)).front(), "r0");
}

// The size is told before the text is built, so the clipboard's buffer is
// exactly as large as the text.
TEST(Builders, ClipboardTextEndsEveryLineWithCrLf)
{
    const std::pair<FakeRows, std::string> cases[] = {
        {FakeRows({{kPolish, true}, {"pomini\xEAty", false}, {"", true}, {kCapitals, true}}),
         kPolish + "\r\n\r\n" + kCapitals + "\r\n"},
        {FakeRows({{kPolish, false}}), ""},
        {FakeRows({}), ""},
    };
    for (const auto& [rows, text] : cases) {
        StringSink built;
        BuildClipboardText(rows, built);
        EXPECT_EQ(built.text, text);
        EXPECT_EQ(ClipboardTextSize(rows), text.size());
    }
}

TEST(Builders, HtmlExportPathAppendsTheSuffixOnlyWhenMissing)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/wyniki", "/tmp/wyniki.html"},
        {"/tmp/wyniki.html", "/tmp/wyniki.html"},
        {"/tmp/WYNIKI.HTML", "/tmp/WYNIKI.HTML"},
        {"/tmp/wyniki.HtMl", "/tmp/wyniki.HtMl"},
        {"/tmp/wyniki.htm", "/tmp/wyniki.htm.html"},
        {"/tmp/wyniki.html.bak", "/tmp/wyniki.html.bak.html"},
        {"/tmp/wynikihtml", "/tmp/wynikihtml.html"},
        {"/tmp/cytaty żółte", "/tmp/cytaty żółte.html"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(HtmlExportPath(name), path) << name;

    // The picture's save follows the same rule with its own suffix.
    const std::pair<std::string, std::string> pictures[] = {
        {"/tmp/cytat", "/tmp/cytat.png"},
        {"/tmp/cytat.PNG", "/tmp/cytat.PNG"},
        {"/tmp/cytat.html", "/tmp/cytat.html.png"},
    };
    for (const auto& [name, path] : pictures)
        EXPECT_EQ(SavePath(name, ".png"), path) << name;
}

TEST(Builders, EscapeHtmlTouchesOnlyTheFourMarkupCharacters)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"<script>alert('x')</script>", "&lt;script&gt;alert('x')&lt;/script&gt;"},
        {"a & b", "a &amp; b"},
        {"&amp;", "&amp;amp;"},
        {"\"cytat\"", "&quot;cytat&quot;"},
        {kPolish, kPolish},
        {std::string("\x81\x98\xFF", 3), std::string("\x81\x98\xFF", 3)},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeHtml(text), escaped) << text;
}

TEST_F(AppDirFixture, PageIsByteExactForEveryTemplateForm)
{
    const std::string expected = Fixture("export_page_expected.html");
    const std::string templateBytes = "<HTML>\r\n<BODY>\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"export_template_crlf.html", expected},
        {"export_template_lf.html", expected},
        {"export_template_cr.html", expected},
        {"export_template_nobreak.html", expected},
        {"export_template_nul.html", expected},
        {"export_template_empty.html", expected.substr(templateBytes.size())},
    };
    for (const auto& [fixture, page] : cases) {
        InstallTemplate(fixture);
        const std::string out = appDir + "strona z " + fixture;
        ScriptedNames names(out);
        ScriptedQuestion question(true);
        SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, question);
        EXPECT_EQ(ReadWholeFile(out), page) << fixture;
        EXPECT_TRUE(question.questions.empty()) << fixture;
    }
}

TEST_F(AppDirFixture, PageWithOneRowAndAnEmptySearchBox)
{
    InstallTemplate("export_template_empty.html");
    ScriptedNames names(appDir + "jeden.html");
    ScriptedQuestion question(true);
    SaveSelectedAsHtml(FakeRows({{"a", false}, {"b", true}}), "", templateFile, names, question);
    const std::string page = ReadWholeFile(appDir + "jeden.html");
    EXPECT_NE(page.find("<u></u></font><br><br><ol>\r\n<li>b</li>\n\r\n</ol>"), std::string::npos) << page;
}

TEST_F(AppDirFixture, NothingHappensWithoutSelectionNameOrConsent)
{
    InstallTemplate("export_template_crlf.html");
    const std::string out = appDir + "wyniki";
    ScriptedQuestion question(true);

    ScriptedNames unused(out);
    SaveSelectedAsHtml(FakeRows({{"a", false}}), kSearch, templateFile, unused, question);
    EXPECT_EQ(unused.asked, 0) << "the dialog must not open without a selected row";

    ScriptedNames cancelled(std::nullopt);
    SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, cancelled, question);
    ScriptedNames empty(std::string{});
    SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, empty, question);
    EXPECT_EQ(cancelled.asked + empty.asked, 2);
    EXPECT_FALSE(Exists(out + ".html"));
    EXPECT_FALSE(Exists(appDir + ".html"));
}

TEST_F(AppDirFixture, ReplacingAnExistingPageIsAskedFirst)
{
    InstallTemplate("export_template_crlf.html");
    const std::string final = appDir + "stare.html";
    for (const std::string& name : {appDir + "stare", final}) {
        WriteBytes(final, "stara strona");
        ScriptedNames names(name);
        ScriptedQuestion no(false);
        SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, no);
        ASSERT_EQ(no.questions.size(), 1u) << name;
        EXPECT_EQ(no.questions[0], "Plik " + final + " już istnieje. Czy zastąpić go?");
        EXPECT_EQ(ReadWholeFile(final), "stara strona") << name;
        EXPECT_FALSE(Exists(final + ".html"));

        ScriptedQuestion yes(true);
        SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, yes);
        EXPECT_EQ(ReadWholeFile(final), Fixture("export_page_expected.html")) << name;
    }
}

TEST_F(AppDirFixture, MissingTemplateWritesNothing)
{
    const std::string out = appDir + "wyniki.html";
    WriteBytes(out, "poprzednia");
    ScriptedNames names(out);
    ScriptedQuestion question(true);
    ExpectError([&] { SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, question); },
                "Cannot open file " + templateFile);
    EXPECT_EQ(ReadWholeFile(out), "poprzednia");
    fs::remove(out);
    ScriptedNames fresh(out);
    EXPECT_THROW(SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, fresh, question), Error);
    EXPECT_FALSE(Exists(out));
}

// A FIFO as the template would wait for a writer for ever.
TEST_F(AppDirFixture, TemplateThatIsNoFileIsRefusedWithoutWaiting)
{
    fs::create_directories(appDir + "dane/szablony_html");
    ASSERT_EQ(::mkfifo(templateFile.c_str(), 0600), 0);
    const std::string out = appDir + "wyniki.html";
    ScriptedNames names(out);
    ScriptedQuestion question(true);
    ExpectError([&] { SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, question); },
                "Cannot open file " + templateFile);
    EXPECT_FALSE(Exists(out));
}

TEST_F(AppDirFixture, PageWriteFailuresKeepWhatWasThere)
{
    InstallTemplate("export_template_crlf.html");
    const std::string readOnly = appDir + "tylko-do-odczytu.html";
    WriteBytes(readOnly, "zostaje");
    ::chmod(readOnly.c_str(), 0444);
    ASSERT_EQ(::symlink("/dev/full", (appDir + "pelny.html").c_str()), 0);
    const std::pair<std::string, std::string> cases[] = {
        {appDir + "brak/wyniki", "Cannot create file " + appDir + "brak/wyniki.html"},
        {readOnly, "Cannot create file " + readOnly},
        {appDir + "pelny", "Stream write error"},
    };
    for (const auto& [name, message] : cases) {
        ScriptedNames names(name);
        ScriptedQuestion question(true);
        SCOPED_TRACE(name);
        ExpectError([&] { SaveSelectedAsHtml(ThreeOfFive(), kSearch, templateFile, names, question); },
                    message);
    }
    EXPECT_EQ(ReadWholeFile(readOnly), "zostaje");
    EXPECT_FALSE(Exists(appDir + "brak"));
}

TEST_F(AppDirFixture, PrintFileIsRewrittenWholeAndPrinted)
{
    RecordingPrinter printer;
    NoProgress progress;
    NoPump pump;
    EXPECT_TRUE(PrintSelected(ThreeOfFive(), printFile, printer, progress, pump));
    EXPECT_EQ(ReadWholeFile(printFile), Fixture("export_print_three.txt"));

    // A shorter print leaves nothing of the longer one behind.
    PrintSelected(FakeRows({{kPolish, false}}), printFile, printer, progress, pump);
    EXPECT_EQ(ReadWholeFile(printFile), Fixture("export_print_none.txt"));

    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[0], Fixture("export_print_three.txt"));
    EXPECT_EQ(printer.printed[1], Fixture("export_print_none.txt"));

    // Without a printer the file is written all the same, and the caller is told.
    NoPrinter none;
    EXPECT_FALSE(PrintSelected(ThreeOfFive(), printFile, none, progress, pump));
    EXPECT_EQ(ReadWholeFile(printFile), Fixture("export_print_three.txt"));
}

TEST_F(AppDirFixture, FailedPrintFilePrintsNothing)
{
    WriteBytes(printFile, "ostatni wydruk");
    ::chmod(printFile.c_str(), 0444);
    RecordingPrinter printer;
    NoProgress progress;
    NoPump pump;
    ExpectError([&] { PrintSelected(ThreeOfFive(), printFile, printer, progress, pump); },
                "Cannot create file " + printFile);
    EXPECT_EQ(ReadWholeFile(printFile), "ostatni wydruk");

    ::chmod(printFile.c_str(), 0644);
    fs::remove(printFile);
    ASSERT_EQ(::symlink("/dev/full", printFile.c_str()), 0);
    ExpectError([&] { PrintSelected(ThreeOfFive(), printFile, printer, progress, pump); },
                "Stream write error");
    EXPECT_TRUE(printer.printed.empty());
}

} // namespace
