// zynor-cytat as the terminal meets it: options, output and exit statuses
// against small quote files, with the standard streams, the date and the
// random numbers given by the test.

#include "tests/support/tempfolder.h"
#include "tools/cytatcommand.h"
#include "tools/quotepicks.h"
#include "tools/terminaltext.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <locale.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using namespace std::string_literals;
using zynor::kCytatFailed;
using zynor::kCytatNone;
using zynor::kCytatShown;

std::string Fixture(const char* name) { return std::string(ZYNOR_TEST_DATA) + "/" + name; }

// Gives the numbers it was told, in turn (each below the bound asked).
class ScriptedRandom final : public zynor::RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint64_t> values) : m_values(std::move(values)) {}
    std::uint64_t Below(std::uint64_t n) override { return m_values.at(m_next++) % n; }

private:
    std::vector<std::uint64_t> m_values;
    std::size_t m_next = 0;
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The quote file's six quotations as the terminal shows them; the seventh
// line, "koniec: miłość", closes the file.
const std::vector<std::string> kQuotes = {
    "Miłość cierpliwa jest.", "Kto pyta, nie błądzi.", "MIŁOŚĆ nie zazdrości.",
    "Ala ma kota.",           "Łódź płynie\tpo rzece.", "milosc bez ogonków",
};

std::string Lines(std::initializer_list<int> indexes)
{
    std::string text;
    for (const int i : indexes)
        text += kQuotes[static_cast<std::size_t>(i)] + "\n";
    return text;
}

Outcome Cytat(const std::vector<std::string>& arguments, const std::string& input = {},
            std::vector<std::uint64_t> randomValues = {}, year_month_day today = 2003y / March / 4d,
            const std::string& favouritesFile = "/nonexistent/ulubione.txt", bool outIsTerminal = false,
            bool noColor = false)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ScriptedRandom random(std::move(randomValues));
    // As the program chooses: control characters masked on a terminal only.
    const zynor::TerminalText terminal = zynor::TerminalText::Utf8(
        outIsTerminal ? zynor::TerminalText::Controls::Masked : zynor::TerminalText::Controls::AsTheyAre);
    const zynor::CytatWorld world{in,     out,           err, random, today, terminal, Fixture("cytaty_szukaj.dbc"),
                                  favouritesFile, outIsTerminal, noColor};
    const int status = zynor::RunCytat(arguments, world);
    return {status, out.str(), err.str()};
}

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::vector<std::uint64_t> random = {};
};

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, PrintsAndEndsWithItsStatus)
{
    const CommandCase& c = GetParam();
    const Outcome outcome = Cytat(c.arguments, {}, c.random);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    if (c.status == kCytatFailed) {
        EXPECT_NE(outcome.err.find("zynor-cytat --help"), std::string::npos) << outcome.err;
    } else {
        EXPECT_EQ(outcome.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Command,
    ::testing::Values(
        CommandCase{"NoArgumentsDrawsOne", {}, kCytatShown, Lines({4}), {4}},
        CommandCase{"DrawsAreDifferent", {"-n", "3"}, kCytatShown, Lines({5, 1, 0}), {5, 0, 3}},
        CommandCase{"CountAttachedToTheLetter", {"-n2"}, kCytatShown, Lines({0, 1}), {0, 0}},
        CommandCase{"MoreThanTheCollectionGivesAllOnce", {"-n", "99"}, kCytatShown, Lines({3, 1, 5, 0, 4, 2}),
                    {3, 0, 3, 3, 0, 0}},
        CommandCase{"SearchAsTheWindowDoes", {"-m", "miłość"}, kCytatShown, Lines({0})},
        CommandCase{"LettersAToZRegardlessOfCase", {"-m", "ALA MA"}, kCytatShown, Lines({3})},
        CommandCase{"WithoutPolishLetters", {"-b", "-m", "milosc"}, kCytatShown, Lines({0, 2, 5})},
        CommandCase{"WithoutPolishLettersLongName", {"--bez-polskich", "-m", "MIŁOŚĆ"}, kCytatShown,
                    Lines({0, 2, 5})},
        CommandCase{"LettersTogether", {"-bcm", "lodz"}, kCytatShown, "1\n"},
        CommandCase{"CountOnly", {"-c", "-b", "-m", "Miłość"}, kCytatShown, "3\n"},
        CommandCase{"EveryWordInAnyOrder", {"-w", "-m", "kota ala"}, kCytatShown, Lines({3})},
        CommandCase{"EveryWordWithoutPolishLetters", {"--wszystkie", "-b", "-m", "JEST milosc"}, kCytatShown,
                    Lines({0})},
        CommandCase{"EveryWordQuotedPartAsItStands", {"-wm", "\"ma ala\""}, kCytatNone, ""},
        CommandCase{"EveryWordCounted", {"-c", "-w", "-b", "-m", "nie milosc"}, kCytatShown, "1\n"},
        CommandCase{"CountWithoutPhraseCountsAll", {"-c"}, kCytatShown, "6\n"},
        CommandCase{"EmptyPhraseListsAll", {"-m", ""}, kCytatShown, Lines({0, 1, 2, 3, 4, 5})},
        CommandCase{"ClosingLineNeverFound", {"-m", "koniec"}, kCytatNone, ""},
        CommandCase{"NoneFound", {"-m", "żółw"}, kCytatNone, ""},
        CommandCase{"NoneFoundCountsZero", {"-c", "-m", "żółw"}, kCytatNone, "0\n"},
        CommandCase{"PhraseAcrossLinesNeverFound", {"-m", "jest.\nKto"}, kCytatNone, ""},
        CommandCase{"UnknownOption", {"-x"}, kCytatFailed, ""},
        CommandCase{"UnknownLongOption", {"--bogus=1"}, kCytatFailed, ""},
        CommandCase{"StrayArgument", {"milosc"}, kCytatFailed, ""},
        CommandCase{"CountMustBeAboveZero", {"-n", "0"}, kCytatFailed, ""},
        CommandCase{"CountMustBeANumber", {"-n", "3x"}, kCytatFailed, ""},
        CommandCase{"ValueMissing", {"-m"}, kCytatFailed, ""},
        CommandCase{"TwoModes", {"-d", "-n", "2"}, kCytatFailed, ""},
        CommandCase{"DayAndSearch", {"--dnia", "-m", "a"}, kCytatFailed, ""},
        CommandCase{"FoldingWithoutSearch", {"-b"}, kCytatFailed, ""},
        CommandCase{"EveryWordWithoutSearch", {"-w", "-n", "2"}, kCytatFailed, ""},
        CommandCase{"ColorChoiceUnknown", {"--color=yes", "-m", "a"}, kCytatFailed, ""},
        CommandCase{"TwoFiles", {"-f", "a", "-f", "b"}, kCytatFailed, ""},
        CommandCase{"PhraseNotUtf8", {"-m", "\xB3\xF3" "d\x9F"}, kCytatFailed, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The matches of -m marked as grep marks them, by the search's own rules,
// only where colours are wanted.
TEST(Command, MarksTheMatchesInColourWhereWanted)
{
    const auto marked = [](std::string_view text) { return "\x1b[01;31m\x1b[K"s + std::string(text) + "\x1b[m\x1b[K"; };
    const std::string plainFold = Lines({0, 2, 5});
    const std::string markedFold = marked("Miłość") + " cierpliwa jest.\n" + marked("MIŁOŚĆ") + " nie zazdrości.\n" +
                                   marked("milosc") + " bez ogonków\n";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool terminal;
        bool noColor;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"a terminal by default", {"-b", "-m", "milosc"}, true, false, markedFold},
        {"auto to a terminal", {"--color", "-b", "-m", "milosc"}, true, false, markedFold},
        {"auto to a pipe", {"--color=auto", "-b", "-m", "milosc"}, false, false, plainFold},
        {"auto with NO_COLOR", {"--color", "-b", "-m", "milosc"}, true, true, plainFold},
        {"never", {"--color=never", "-b", "-m", "milosc"}, true, false, plainFold},
        {"always, to a pipe and with NO_COLOR", {"--color=always", "-b", "-m", "milosc"}, false, true, markedFold},
        {"every word, overlapping matches as one",
         {"--color=always", "-w", "-m", "ala a"},
         false,
         false,
         marked("Ala") + " m" + marked("a") + " kot" + marked("a") + ".\n"},
        {"the last letter of the line", {"--color=always", "-m", "jest."}, false, false,
         "Miłość cierpliwa " + marked("jest.") + "\n"},
        {"nothing marked in a count", {"--color=always", "-c", "-m", "ala"}, false, false, "1\n"},
        {"nothing marked in a draw", {"--color=always", "-n", "1"}, false, false, Lines({3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Cytat(c.arguments, {}, {3}, 2003y / March / 4d, "/nonexistent/ulubione.txt", c.terminal, c.noColor);
        EXPECT_EQ(outcome.status, kCytatShown) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
    }
}

TEST(Command, HelpAndVersionTellAndEndWell)
{
    const Outcome help = Cytat({"--help"});
    EXPECT_EQ(help.status, kCytatShown);
    EXPECT_TRUE(help.out.starts_with("Użycie: zynor-cytat [OPCJA]...\n")) << help.out;
    for (const char* option : {"-f PLIK", "-n N", "-d, --dnia", "-m WYRAŻENIE", "-b, --bez-polskich", "-w, --wszystkie",
                               "--color[=KIEDY]", "-c ", "~/.bashrc", "-a, --autor AUTOR", "--autorzy",
                               "-t, --temat TEMAT", "--tematy", "-u, --ulubione", "-h, --help", "--version",
                               "Kod wyjścia", "przyjaźń"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("„MIŁOŚĆ”"), std::string::npos) << "the help's letters reach the terminal";
    for (const char* english : {"Usage", "the ", "quotation", "Exit status"})
        EXPECT_EQ(help.out.find(english), std::string::npos) << english;
    EXPECT_EQ(Cytat({"-h"}).out, help.out);

    const Outcome version = Cytat({"--version"});
    EXPECT_EQ(version.status, kCytatShown);
    EXPECT_EQ(version.out, "zynor-cytat (BRINO Software Zynor 4.2 (04032003))\n");
}

TEST(Command, TheDaysQuotationStaysAllDayAndChangesTheNext)
{
    const Outcome today = Cytat({"-d"}, {}, {}, 2003y / March / 4d);
    EXPECT_EQ(today.status, kCytatShown);
    EXPECT_EQ(today.out, Lines({1}));
    EXPECT_EQ(Cytat({"--dnia"}, {}, {}, 2003y / March / 4d).out, today.out);
    EXPECT_NE(Cytat({"-d"}, {}, {}, 2003y / March / 5d).out, today.out);
}

TEST(Command, PowiadomHandsTheDaysQuotationToTheNotification)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ScriptedRandom random({});
    const zynor::TerminalText terminal = zynor::TerminalText::Utf8(zynor::TerminalText::Controls::AsTheyAre);
    std::vector<std::string> shown;
    const zynor::CytatWorld world{in,    out,   err, random, 2003y / March / 4d, terminal, Fixture("cytaty_szukaj.dbc"),
                                  "",    false, false,
                                  [&shown](const std::string& quotation) {
                                      shown.push_back(quotation);
                                      return kCytatFailed;
                                  }};
    // The same quotation as -d prints, in UTF-8 whatever the terminal; the
    // notification's status is the command's.
    EXPECT_EQ(zynor::RunCytat({"-d", "--powiadom"}, world), kCytatFailed);
    EXPECT_EQ(shown, std::vector<std::string>{kQuotes[1]});
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST(Command, AFileThatCannotBeReadIsReportedWithWhy)
{
    zynor::test::TempFolder folder;
    const std::string locked = folder.File("zamkniety.dbc");
    zynor::test::WriteBytes(locked, "Ala ma kota.\r\n\r\n");
    ::chmod(locked.c_str(), 0);
    zynor::test::WriteBytes(folder.File("tematy.txt"), "");
    ::chmod(folder.File("tematy.txt").c_str(), 0);
    const bool root = ::geteuid() == 0; // reads every file whatever its mode
    const struct {
        std::vector<std::string> arguments;
        std::string path;
        std::string why;
    } cases[] = {
        {{"-f", folder.File("brak.dbc")}, folder.File("brak.dbc"), "nie ma takiego pliku"},
        {{"-f", folder.File("brak/cytaty.dbc")}, folder.File("brak/cytaty.dbc"), "nie ma takiego pliku"},
        {{"-f", folder.File("")}, folder.File(""), "to folder, nie plik"},
        {{"-f", locked}, locked, "brak uprawnień do odczytu"},
        {{"--tematy", "-f", Fixture("cytaty_szukaj.dbc")}, "", ""}, // no topic file: no topics, no fault
        {{"--tematy", "-f", folder.File("tematy.txt")}, folder.File("tematy.txt"), "brak uprawnień do odczytu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        if (root && c.why == "brak uprawnień do odczytu")
            continue;
        const Outcome outcome = Cytat(c.arguments);
        if (c.path.empty()) {
            EXPECT_NE(outcome.status, kCytatFailed) << outcome.err;
            continue;
        }
        EXPECT_EQ(outcome.status, kCytatFailed);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "zynor-cytat: nie można otworzyć pliku " + c.path + ": " + c.why + "\n");
    }
    const Outcome favourites = Cytat({"-u"}, {}, {}, 2003y / March / 4d, folder.File(""));
    EXPECT_EQ(favourites.status, kCytatFailed);
    EXPECT_EQ(favourites.err, "zynor-cytat: nie można otworzyć pliku " + folder.File("") + ": to folder, nie plik\n");
}

// Messages in Polish: what went wrong, with what was typed, and where the
// help is.
TEST(Command, TellsWhatWentWrongInPolish)
{
    const std::string help = "Opis opcji wyświetla zynor-cytat --help.\n";
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-x"}, "zynor-cytat: nieznana opcja -x\n" + help},
        {{"--bogus=1"}, "zynor-cytat: nieznana opcja --bogus\n" + help},
        {{"miłość"}, "zynor-cytat: nieoczekiwany argument „miłość”\n" + help},
        {{"-n", "3x"}, "zynor-cytat: -n wymaga liczby całkowitej większej od 0, a nie „3x”\n" + help},
        {{"-m"}, "zynor-cytat: opcja -m wymaga wartości\n" + help},
        {{"--temat"}, "zynor-cytat: opcja --temat wymaga wartości\n" + help},
        {{"-b"}, "zynor-cytat: -b działa tylko z -m WYRAŻENIE\n" + help},
        {{"--powiadom"}, "zynor-cytat: --powiadom działa tylko z -d\n" + help},
        {{"-n", "2", "--powiadom"}, "zynor-cytat: --powiadom działa tylko z -d\n" + help},
        {{"--color=tak", "-m", "a"}, "zynor-cytat: --color przyjmuje always, never albo auto, a nie „tak”\n" + help},
        {{"-t", "żaba"}, "zynor-cytat: nie ma tematu „żaba” (listę tematów wyświetla zynor-cytat --help)\n" + help},
        {{"-m", "\xB3\xF3"}, "zynor-cytat: wyrażenie nie jest poprawnym tekstem w kodowaniu terminala\n" + help},
        {{"-a", "Norwid"}, "zynor-cytat: nie ma autora „Norwid” w pliku " + Fixture("cytaty_szukaj.dbc") + "\n"},
        {{"-t", "miłość", "-f", "-"}, "zynor-cytat: cytaty na standardowym wejściu nie mają tematów\n"},
        {{"-u"}, "zynor-cytat: nie ma ulubionych cytatów w pliku /nonexistent/ulubione.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(Cytat(c.arguments).err, c.err);
    }
}

TEST(Command, CollectionsWithoutQuotationsGiveNone)
{
    // No bytes; one line, which closes the file; a NUL right after the
    // first line.
    for (const char* name : {"pusty.dbc", "jedna_linia.dbc"}) {
        const Outcome draw = Cytat({"-f", Fixture(name)});
        EXPECT_EQ(draw.status, kCytatNone) << name;
        EXPECT_EQ(draw.out, "");
        EXPECT_EQ(draw.err, "zynor-cytat: nie ma cytatów w pliku " + Fixture(name) + "\n");
        EXPECT_EQ(Cytat({"-d", "-f", Fixture(name)}).status, kCytatNone) << name;
        const Outcome count = Cytat({"-c", "-f", Fixture(name)});
        EXPECT_EQ(count.status, kCytatNone) << name;
        EXPECT_EQ(count.out, "0\n");
    }
    // "\xEF\xBB\xBF" "A", "B" before the NUL: B closes the text.
    const Outcome nul = Cytat({"-m", "", "-f", Fixture("bom_nul.dbc")});
    EXPECT_EQ(nul.status, kCytatShown);
    EXPECT_EQ(nul.out, "A\n") << "the file is valid UTF-8: its byte order mark is no quotation's text";
}

TEST(Command, StandardInputAndAFifoAreReadLikeAFile)
{
    const std::string bytes = zynor::test::ReadBytes(Fixture("cytaty_szukaj.dbc"));
    const Outcome piped = Cytat({"-b", "-m", "lodz", "-f", "-"}, bytes);
    EXPECT_EQ(piped.status, kCytatShown);
    EXPECT_EQ(piped.out, Lines({4}));

    zynor::test::TempFolder folder;
    const std::string fifo = folder.File("cytaty.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
    const Outcome fromFifo = Cytat({"-c", "-m", "", "-f", fifo});
    writer.join();
    EXPECT_EQ(fromFifo.status, kCytatShown);
    EXPECT_EQ(fromFifo.out, "6\n");
}

// A file written in UTF-8 is read as UTF-8; any other is the collection's
// Windows-1250.
TEST(Command, ReadsAUtf8FileAsUtf8)
{
    zynor::test::TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"UTF-8", "Miłość cierpliwa jest.\nAla ma kota.\nkoniec\n", {"-m", "miłość"}, "Miłość cierpliwa jest.\n"},
        {"UTF-8 without Polish letters", "Miłość cierpliwa jest.\nAla ma kota.\nkoniec\n", {"-b", "-m", "MILOSC"},
         "Miłość cierpliwa jest.\n"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" "Łódź nocą.\r\nkoniec\r\n", {"-m", ""}, "Łódź nocą.\n"},
        {"a character Windows-1250 lacks", "Żółw ☺ idzie.\n\n", {"-m", ""}, "Żółw ? idzie.\n"},
        {"Windows-1250", "Mi\xB3o\x9C\xE6 jest.\r\n\r\n", {"-m", "miłość"}, "Miłość jest.\n"},
        {"UTF-8 up to a Windows-1250 byte", "Miłość\r\nKo\xB3o\r\n\r\n", {"-m", ""}, "MiĹ‚oĹ›Ä‡\nKoło\n"},
        {"ASCII", "Ala ma kota.\n\n", {"-m", "kot"}, "Ala ma kota.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File("cytaty.txt");
        zynor::test::WriteBytes(file, c.bytes);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-f", file});
        const Outcome outcome = Cytat(arguments);
        EXPECT_EQ(outcome.status, kCytatShown) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(Cytat({"-c", "-m", "", "-f", "-"}, c.bytes).out, Cytat({"-c", "-m", "", "-f", file}).out)
            << "standard input is read alike";
    }
}

// Escape sequences in a quotation must not steer the terminal; a pipe or a
// file gets the collection's own text.
TEST(Command, ControlCharactersAreMaskedOnATerminalOnly)
{
    const std::string bytes = "\x02Pogrubione\x02 i \x1B[2J\x81" "czyste\tpole\r\n\r\n";
    const Outcome terminal = Cytat({"--color=never", "-m", "", "-f", "-"}, bytes, {}, 2003y / March / 4d,
                                   "/nonexistent/ulubione.txt", true);
    EXPECT_EQ(terminal.out, "?Pogrubione? i ?[2J?czyste\tpole\n");
    const Outcome pipe = Cytat({"-m", "", "-f", "-"}, bytes);
    EXPECT_EQ(pipe.out, "\x02Pogrubione\x02 i \x1B[2J\xC2\x81" "czyste\tpole\n");
}

// -a, --autorzy, -t, --tematy and -u against a collection of authors, its
// topic file and a favourites file that holds a quotation the collection
// lacks.
TEST(Command, BrowsesByAuthorTopicAndFavourites)
{
    const zynor::TerminalText utf8 = zynor::TerminalText::Utf8();
    const auto cp1250 = [&](const std::string& text) { return utf8.ToCp1250(text).value(); };
    const std::vector<std::string> quotes = {
        "Kochajmy się! — Juliusz Słowacki, „Testament mój”",
        "Litwo! Ojczyzno moja! — Adam Mickiewicz, „Pan Tadeusz”",
        "Kto pyta, nie błądzi.",
        "Chodzi mi o to, aby język giętki — Juliusz Słowacki",
        "Mierz siły na zamiary — Adam Mickiewicz, „Oda do młodości”",
        "Słowo — i nic więcej — Jan Sław",
    };
    zynor::test::TempFolder folder;
    std::string collection;
    for (const std::string& quote : quotes)
        collection += cp1250(quote) + "\r\n";
    zynor::test::WriteBytes(folder.File("cytaty.dbc"), collection + "\r\n");
    // Keyed by text, in another order than the collection's, with a line it lacks.
    zynor::test::WriteBytes(folder.File("tematy.txt"),
                            cp1250("młodość odwaga\t" + quotes[4] + "\r\nmiłość\t" + quotes[0] +
                                   "\r\nmiłość\tNie ma w zbiorze.\r\nojczyzna zdrowie\t" + quotes[1] + "\r\n"));
    const std::string favourites = folder.File("ulubione.txt");
    zynor::test::WriteBytes(favourites, cp1250(quotes[3] + "\r\nNie ma w zbiorze.\r\n"));
    const auto lines = [&](std::initializer_list<int> indexes) {
        std::string text;
        for (const int i : indexes)
            text += quotes[static_cast<std::size_t>(i)] + "\n";
        return text;
    };

    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {{"-a", "slowacki"}, kCytatShown, lines({0, 3})},
        {{"--autor=ADAM MICKIEWICZ"}, kCytatShown, lines({1, 4})},
        {{"--autor", "Mick", "-c"}, kCytatShown, "2\n"},
        {{"-a", "przyslowia i powiedzenia"}, kCytatShown, lines({2})},
        {{"-a", "sł"}, kCytatNone, ""}, // Sław and Słowacki
        {{"-a", "Norwid"}, kCytatNone, ""},
        {{"--autorzy"}, kCytatShown,
         "Przysłowia i powiedzenia (1)\nAdam Mickiewicz (2)\nJan Sław (1)\nJuliusz Słowacki (2)\n"},
        {{"-t", "milosc"}, kCytatShown, lines({0})},
        {{"--temat", "zdrowie"}, kCytatShown, lines({1})},
        {{"-t", "wojna"}, kCytatNone, ""},
        {{"--tematy"}, kCytatShown, "miłość (1)\nmłodość (1)\nodwaga (1)\nojczyzna (1)\nzdrowie (1)\n"},
        {{"-t", "bzdura"}, kCytatFailed, ""},
        {{"-u"}, kCytatShown, lines({3}) + "Nie ma w zbiorze.\n"},
        {{"--ulubione", "-c"}, kCytatShown, "2\n"},
        {{"-a", "slowacki", "-t", "miłość"}, kCytatFailed, ""},
        {{"-u", "--autorzy"}, kCytatFailed, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-f", folder.File("cytaty.dbc")});
        const Outcome outcome = Cytat(arguments, {}, {}, 2003y / March / 4d, favourites);
        const std::string name = c.arguments.front() + " " + c.arguments.back();
        EXPECT_EQ(outcome.status, c.status) << name << ": " << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << name;
    }
    EXPECT_NE(Cytat({"-a", "sł", "-f", folder.File("cytaty.dbc")}).err.find("Jan Sław, Juliusz Słowacki"),
              std::string::npos)
        << "an ambiguous name lists the authors it may be";
    EXPECT_EQ(Cytat({"-u"}, {}, {}, 2003y / March / 4d, folder.File("brak.txt")).status, kCytatNone);
}

// The draws themselves, with a real generator.
TEST(DrawDifferent, GivesDifferentQuotationsEachEquallyLikely)
{
    zynor::UniformRandom random(20030304);
    std::map<std::size_t, int> seen;
    for (int k = 0; k < 50000; ++k)
        ++seen[zynor::DrawDifferent(5, 1, random).at(0)];
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [index, times] : seen)
        EXPECT_NEAR(times, 10000, 500) << "index " << index; // five standard deviations

    for (const std::size_t n : {3u, 10u, 1000u}) {
        const auto drawn = zynor::DrawDifferent(10, n, random);
        EXPECT_EQ(drawn.size(), std::min<std::size_t>(n, 10));
        const std::set<std::size_t> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size()) << "n " << n;
        EXPECT_LT(*distinct.rbegin(), 10u);
    }
}

TEST(TerminalText, ShowsWhatTheTerminalCanAndQuestionMarksTheRest)
{
    const zynor::TerminalText utf8 = zynor::TerminalText::Utf8();
    std::string shown;
    // Łódź, a tab, an escape and an undefined byte, an en dash.
    utf8.Append(shown, "\xA3\xF3" "d\x9F\t\x1B[2J\x81\x96");
    EXPECT_EQ(shown, "Łódź\t?[2J?–") << "a control character must not steer the terminal";
    EXPECT_EQ(utf8.ToCp1250("Łódź ☺"), "\xA3\xF3" "d\x9F ?");
    EXPECT_EQ(utf8.ToCp1250("\xC5"), std::nullopt) << "a cut sequence";
    EXPECT_EQ(utf8.ToCp1250("\xC0\xAF"), std::nullopt) << "an overlong form";
    EXPECT_EQ(utf8.FromUtf8("Łódź\n\x1B[2J\t„x”"), "Łódź\n?[2J\t„x”");
    EXPECT_EQ(utf8.TypedAsUtf8("Łódź\xB3"), "Łódź?");

    // The C locale, as a session without a language has it, speaks UTF-8.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const zynor::TerminalText plain = zynor::TerminalText::FromLocale(zynor::TerminalText::Controls::Masked);
    std::setlocale(LC_CTYPE, saved.c_str());
    shown.clear();
    plain.Append(shown, "\xA3\xF3" "dka");
    EXPECT_EQ(shown, "Łódka");
    EXPECT_EQ(plain.ToCp1250("miłość"), "mi\xB3o\x9C\xE6");
}

// A locale of another encoding converts everything: what is typed, the
// quotations and the tool's own messages. ISO-8859-2 is made for the test,
// as most machines lack it.
TEST(TerminalText, ConvertsForALocaleOfAnotherEncoding)
{
    zynor::test::TempFolder folder;
    const std::string command = "localedef -i pl_PL -f ISO-8859-2 '" + folder.File("pl_PL.ISO-8859-2") + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot make pl_PL.ISO-8859-2 here";
    const char* savedPath = std::getenv("LOCPATH");
    const std::string saved = savedPath ? savedPath : "";
    ::setenv("LOCPATH", folder.Path().c_str(), 1);
    const locale_t latin2 = ::newlocale(LC_CTYPE_MASK, "pl_PL.ISO-8859-2", nullptr);
    savedPath ? ::setenv("LOCPATH", saved.c_str(), 1) : ::unsetenv("LOCPATH");
    ASSERT_NE(latin2, nullptr);
    const locale_t before = ::uselocale(latin2);
    const zynor::TerminalText terminal = zynor::TerminalText::FromLocale(zynor::TerminalText::Controls::Masked);

    std::string shown;
    terminal.Append(shown, "\xA3\xF3" "d\x9F \x96"); // Łódź –
    EXPECT_EQ(shown, "\xA3\xF3" "d\xBC ?");
    EXPECT_EQ(terminal.ToCp1250("\xA3\xF3" "d\xBC"), "\xA3\xF3" "d\x9F");
    EXPECT_EQ(terminal.FromUtf8("wyświetla „x”"), "wy\xB6wietla ?x?");
    EXPECT_EQ(terminal.TypedAsUtf8("\xBF" "aba"), "żaba");

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ScriptedRandom random({});
    const zynor::CytatWorld world{in, out, err, random, 2003y / March / 4d, terminal, Fixture("cytaty_szukaj.dbc"),
                                  "/nonexistent/ulubione.txt"};
    EXPECT_EQ(zynor::RunCytat({"-m", "mi\xB3o\xB6\xE6"}, world), kCytatShown);
    EXPECT_EQ(out.str(), "Mi\xB3o\xB6\xE6 cierpliwa jest.\n");
    EXPECT_EQ(zynor::RunCytat({"-a", "\xBF" "aba"}, world), kCytatNone);
    EXPECT_EQ(err.str(), "zynor-cytat: nie ma autora ?\xBF" "aba? w pliku " + Fixture("cytaty_szukaj.dbc") + "\n");
    ::uselocale(before);
    ::freelocale(latin2);
}

} // namespace
