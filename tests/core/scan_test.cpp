#include "core/foldedfinder.h"
#include "core/foldtable.h"
#include "core/linematcher.h"
#include "core/matchingquotations.h"
#include "core/scan.h"
#include "tests/support/foldcase.h"
#include "tests/support/scanfakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;
using zynor::Baza;
using zynor::test::FakeWindow;
using zynor::test::MakeBaza;

namespace {

using Lines = std::vector<std::size_t>;
using zynor::SearchRule;

// The plain form of the search: fold both sides, test every line. The rule
// of the window folds a to z only, spelled out independently of the finder's
// table; the rule without Polish letters uses its table, which is checked
// against Unicode on its own.
std::string PlainFold(std::string_view text, SearchRule rule)
{
    if (rule == SearchRule::LettersAToZ)
        return zynor::test::FoldCase(text);
    const auto& fold = zynor::FoldTableFor(SearchRule::WithoutPolishLetters);
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return folded;
}

Lines ReferenceSearch(const Baza& baza, std::string_view query, SearchRule rule = SearchRule::LettersAToZ)
{
    Lines found;
    const std::string folded = PlainFold(query, rule);
    for (std::size_t i = 0; i + 1 < baza.Count(); ++i) {
        if (query.empty() || PlainFold(baza.Line(i), rule).find(folded) != std::string::npos)
            found.push_back(i);
    }
    return found;
}

// The fast search against the plain one on random texts over alphabet. Some
// rounds use few of its letters, to grow long lines and long stretches
// without a match; half the queries are a piece of the text with letters
// swapped for others that fold alike, so that they often match.
void FastSearchAgreesOnRandomTexts(SearchRule rule, const std::string& alphabet, unsigned seed)
{
    const auto& fold = zynor::FoldTableFor(rule);
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 3000; ++round) {
        const std::size_t letters = 2 + pick(alphabet.size() - 1);
        std::string text;
        const std::size_t size = pick(round % 10 == 0 ? 4000 : 300);
        for (std::size_t k = 0; k < size; ++k)
            text += alphabet[pick(letters)];
        Baza baza;
        baza.Assign(text);

        std::string query;
        if (pick(2) == 0 && !text.empty()) {
            query = text.substr(pick(text.size()), 1 + pick(8));
            for (char& c : query) {
                const char other = alphabet[pick(alphabet.size())];
                if (fold[static_cast<unsigned char>(other)] == fold[static_cast<unsigned char>(c)])
                    c = other;
            }
        } else {
            for (std::size_t k = 1 + pick(4); k > 0; --k)
                query += alphabet[pick(letters)];
        }
        FakeWindow window;
        window.rule = rule;
        window.Search(baza, query);
        ASSERT_EQ(window.results.Lines(), ReferenceSearch(baza, query, rule))
            << "round " << round << " query size " << query.size() << " text size " << text.size();
        ASSERT_EQ(window.pump.calls, baza.Count() > 0 ? baza.Count() - 1 : 0);
    }
}

const Baza& Sample()
{
    static const Baza baza = MakeBaza({
        "ALA ma kota",                        // 0
        "Ala ma psa",                         // 1
        "aLa",                                // 2
        "al a",                               // 3
        "\xA3\xF3" "d\xBC",                   // 4  Łódź
        "\xB3\xF3" "d\xBC",                   // 5  łódź
        "x na pocz\xB9tku",                   // 6
        "koniec x",                           // 7
        "",                                   // 8
        "[klamra]",                           // 9
        "Ala ma psa",                         // 10 the same as 1
        "ala na ostatniej linii, nie liczy", // 11 the closing line
    });
    return baza;
}

struct SearchCase {
    const char* name;
    std::string query;
    Lines lines;
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, ListsTheMatchingQuotationsInOrder)
{
    FakeWindow window;
    window.Search(Sample(), GetParam().query);
    EXPECT_EQ(window.results.Lines(), GetParam().lines);
    EXPECT_EQ(window.results.Lines(), ReferenceSearch(Sample(), GetParam().query));
    for (const auto& row : window.results.rows)
        EXPECT_EQ(row.icon, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Search,
    ::testing::Values(
        SearchCase{"LettersAToZIgnoreCase", "ala", {0, 1, 2, 10}},
        SearchCase{"UpperCaseQueryToo", "ALA MA", {0, 1, 10}},
        SearchCase{"PolishLowerFindsOnlyLower", "\xB3\xF3" "d\xBC", {5}},
        SearchCase{"PolishUpperFindsOnlyUpper", "\xA3\xF3" "d\xBC", {4}},
        SearchCase{"OneSpaceFindsLinesWithASpace", " ", {0, 1, 3, 6, 7, 10}},
        SearchCase{"LeadingSpaceIsNotTrimmed", " x", {7}},
        SearchCase{"TrailingSpaceIsNotTrimmed", "ala ", {0, 1, 10}},
        SearchCase{"DuplicateLinesGiveTwoRows", "psa", {1, 10}},
        SearchCase{"ClosingLineNeverListed", "ostatniej", {}},
        SearchCase{"BracketIsNotAFoldedBrace", "{klamra}", {}},
        SearchCase{"QueryLongerThanEveryLine", "ala ma kota i psa i jeszcze", {}},
        SearchCase{"LineEndsNeverMatch", "kota\r\nAla", {}},
        SearchCase{"NulNeverMatches", "\0"s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Search, CounterQuotesTheBoxAndCountsTheRows)
{
    FakeWindow window;
    window.Search(Sample(), "ala");
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"ala\", w liczbie: 4");
    EXPECT_TRUE(window.progress.events.empty()) << "only the full listing shows progress";
}

TEST(Search, BusyWhileThePumpRunsAndIdleAfter)
{
    for (const std::string query : {"", "ala"}) {
        FakeWindow window;
        std::vector<std::string> seen;
        window.pump.hook = [&] { seen.push_back(window.busy.text); };
        window.Search(Sample(), query);
        EXPECT_EQ(seen, std::vector<std::string>(11, "Trwa wyszukiwanie ...")) << "query " << query;
        EXPECT_EQ(window.busy.text, "");
    }
}

TEST(Search, RowsAppearWhileTheScanRuns)
{
    FakeWindow window;
    std::vector<std::size_t> rowsSeen;
    window.pump.hook = [&] { rowsSeen.push_back(window.results.Count()); };
    window.Search(Sample(), "ala");
    EXPECT_EQ(rowsSeen, (std::vector<std::size_t>{0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
}

TEST(FullListing, ListsAllButTheClosingLineWithProgress)
{
    FakeWindow window;
    window.results.AppendText("Witaj", 1);
    std::vector<bool> openWhilePumping;
    window.pump.hook = [&] { openWhilePumping.push_back(window.progress.open); };
    window.Search(Sample(), "");
    EXPECT_EQ(window.results.Lines(), ReferenceSearch(Sample(), ""));
    EXPECT_EQ(window.results.Count(), 11u);
    EXPECT_EQ(window.progress.events, (std::vector<std::string>{"open 12", "close at 11"}));
    EXPECT_EQ(openWhilePumping, std::vector<bool>(11, true));
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"\", w liczbie: 11");
}

// The counter names what the list shows: the phrase the scan applied, not
// one typed meanwhile.
TEST(FullListing, CounterQuotesTheEmptyPhraseItAppliedWhateverIsTypedMeanwhile)
{
    FakeWindow window;
    std::string typed;
    window.pump.hook = [&] { typed = "w trakcie"; };
    zynor::FiltrujDane(Sample(), typed, window.Context());
    EXPECT_EQ(window.results.Count(), 11u) << "the query was taken when the scan started";
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"\", w liczbie: 11");
}

TEST(Search, QueryIsTakenByValue)
{
    FakeWindow window;
    std::string query = "ala";
    window.pump.hook = [&] { query = "psa"; };
    zynor::FiltrujDane(Sample(), query, window.Context());
    EXPECT_EQ(window.results.Lines(), (Lines{0, 1, 2, 10}));
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"ala\", w liczbie: 4");
}

TEST(Search, CollectionsOfAtMostOneLineGiveNoRows)
{
    for (const Baza& baza : {Baza(), MakeBaza({"ala"})}) {
        for (const std::string query : {"", "ala"}) {
            FakeWindow window;
            window.results.AppendText("Witaj", 1);
            window.Search(baza, query);
            EXPECT_EQ(window.results.Count(), 0u);
            EXPECT_EQ(window.pump.calls, 0u);
            EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"" + query + "\", w liczbie: 0");
            EXPECT_EQ(window.busy.text, "");
            if (query.empty()) {
                EXPECT_EQ(window.progress.events,
                          (std::vector<std::string>{"open " + std::to_string(baza.Count()), "close at 0"}));
            }
        }
    }
}

TEST(Search, ARefusedRowLeavesTheProgramIdle)
{
    for (const std::string query : {"", "ala"}) {
        FakeWindow window;
        window.results.failAt = 2;
        EXPECT_THROW(window.Search(Sample(), query), std::runtime_error);
        EXPECT_EQ(window.busy.text, "");
        EXPECT_FALSE(window.progress.open);
        EXPECT_EQ(window.counter.text, "Cytat\xF3w w bazie: 7") << "the summary is written only after a whole scan";
    }
}

// The fast search against the plain one on random bytes. The alphabet holds
// letters of both cases, bytes that differ from a letter only in the case
// bit ('@' '[' '`' '{'), Polish letters of both cases (0xA3/0xB3, 0xC1/0xE1),
// spaces and line ends, so folding mistakes and matches across lines show.
TEST(Search, FastSearchAgreesWithThePlainOne)
{
    // Letters of both cases, bytes that differ from a letter only in the case
    // bit ('@' '[' '`' '{'), Polish letters of both cases (0xA3/0xB3,
    // 0xC1/0xE1), spaces and line ends, so folding mistakes and matches across
    // lines show.
    FastSearchAgreesOnRandomTexts(SearchRule::LettersAToZ, "aAbBzZ@[`{ \xA3\xB3\xC1\xE1\r\n\0"s, 20030304);
}

const Baza& PolishSample()
{
    static const Baza baza = MakeBaza({
        "mi\xB3o\x9C\xE6",                 // 0  miłość
        "Mi\xB3o\x9C\xE6 cierpliwa jest",  // 1  Miłość ...
        "MI\xA3O\x8C\xC6",                 // 2  MIŁOŚĆ
        "milosc bez ogonkow",              // 3
        "\xA3\xF3" "d\x9F",                // 4  Łódź
        "\xBF\xF3\xB3w i \x9F" "d\x9F" "b\xB3o", // 5 żółw i źdźbło
        "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2", // 6  Žluťoučký kůň
        "[klamra] \xDF",                   // 7  ß, a letter without a base letter
        "mi\xB3o\x9C\xE6",                 // 8  the closing line
    });
    return baza;
}

class SearchWithoutPolishLetters : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchWithoutPolishLetters, ListsTheMatchingQuotationsInOrder)
{
    FakeWindow window;
    window.rule = SearchRule::WithoutPolishLetters;
    window.Search(PolishSample(), GetParam().query);
    EXPECT_EQ(window.results.Lines(), GetParam().lines);
    EXPECT_EQ(window.results.Lines(), ReferenceSearch(PolishSample(), GetParam().query, SearchRule::WithoutPolishLetters));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchWithoutPolishLetters,
    ::testing::Values(
        SearchCase{"TypedWithoutPolishLetters", "milosc", {0, 1, 2, 3}},
        SearchCase{"TypedInCapitals", "MI\xA3O\x8C\xC6", {0, 1, 2, 3}},
        SearchCase{"TypedAsWritten", "Mi\xB3o\x9C\xE6", {0, 1, 2, 3}},
        SearchCase{"CapitalsOfEveryLetter", "\xA3\xD3" "D\x8F", {4}},
        SearchCase{"LodzPlain", "lodz", {4}},
        SearchCase{"EveryPolishLetterInOneWord", "zolw i zdzblo", {5}},
        SearchCase{"OtherLettersOfTheCodePage", "zlutoucky kun", {6}},
        SearchCase{"PolishLetterInTheQueryToo", "\x9F" "d\x9F" "b\xB3o", {5}},
        SearchCase{"BracketIsStillNotABrace", "{KLAMRA}", {}},
        SearchCase{"SharpSIsOnlyItself", "ss", {}},
        SearchCase{"OtherBytesExactly", "] \xDF", {7}},
        SearchCase{"ClosingLineNeverListed", "cierpliwa jest", {1}},
        SearchCase{"LineEndsNeverMatch", "milosc\r\nmilosc", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchWithoutPolishLetters, CounterQuotesTheBoxAsTyped)
{
    FakeWindow window;
    window.rule = SearchRule::WithoutPolishLetters;
    window.Search(PolishSample(), "MILOSC");
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"MILOSC\", w liczbie: 4");
    window.Search(PolishSample(), "");
    EXPECT_EQ(window.results.Count(), 8u) << "the empty phrase still lists everything";
    EXPECT_EQ(window.progress.events, (std::vector<std::string>{"open 9", "close at 8"}));
}

// The fast search without Polish letters against the plain one, as above. The
// alphabet holds, for a, l, n and z, letters that fold to them and bytes that
// share a half (high or low four bits) with those without folding to them,
// so a wrong bit in the block loops' lookups shows.
TEST(SearchWithoutPolishLetters, FastSearchAgreesWithThePlainOne)
{
    FastSearchAgreesOnRandomTexts(SearchRule::WithoutPolishLetters,
                                  "aA\xB9\xA5\xC4\xE1" "\xA1\xD1\xF1!" "lL\xB3\xA3\xBC\xAC"
                                  "nN\xF1\xD2" "zZ\xBF\xAF\x9F\x8F\xFA\xDA" " \r\n\0"s,
                                  20030305);
}

// The one-pass search of a whole quote file (the terminal's) gives the lines
// of the collection's search, under both rules, on random text with NULs and
// every kind of line end.
TEST(MatchingQuotations, AgreeWithTheCollectionsSearch)
{
    const std::string alphabet = "aA\xB9\xA5lL\xB3 \r\n\0"s;
    std::mt19937 random(20030307);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (std::size_t k = pick(120); k > 0; --k)
            text += alphabet[pick(pick(12) == 0 ? alphabet.size() : alphabet.size() - 1)];
        std::string query;
        for (std::size_t k = pick(4); k > 0; --k)
            query += alphabet[pick(8)];
        const SearchRule rule = round % 2 == 0 ? SearchRule::LettersAToZ : SearchRule::WithoutPolishLetters;
        Baza baza;
        baza.Assign(text);
        std::vector<zynor::LineSpan> expected;
        for (const std::size_t line : ReferenceSearch(baza, query, rule))
            expected.push_back(baza.Spans()[line]);
        std::vector<zynor::LineSpan> found;
        zynor::ForEachMatchingQuotation(
            text, query, rule, [&](std::size_t offset, std::size_t length) { found.push_back({offset, length}); });
        ASSERT_EQ(found.size(), expected.size()) << "round " << round << testing::PrintToString(text);
        for (std::size_t k = 0; k < found.size(); ++k) {
            ASSERT_EQ(found[k].offset, expected[k].offset) << "round " << round;
            ASSERT_EQ(found[k].length, expected[k].length) << "round " << round;
        }
    }
}

const Baza& WordSample()
{
    static const Baza baza = MakeBaza({
        "Wolno\x9C\xE6 i ojczyzna",                 // 0
        "Ojczyzna to wolno\x9C\xE6",                // 1
        "Ojczyzno moja, ty jeste\x9C jak zdrowie",  // 2
        "wolnosc bez ogonkow, ojczyzna",            // 3
        "ojczyzna moja wolno\x9C\xE6",              // 4
        "moja ojczyzna",                            // 5
        "",                                         // 6
        "ojczyzna wolno\x9C\xE6",                   // 7  the closing line
    });
    return baza;
}

struct WordsCase {
    const char* name;
    std::string query;
    SearchRule rule;
    Lines lines;
};

class SearchEveryWord : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SearchEveryWord, ListsTheQuotationsHoldingEveryWord)
{
    FakeWindow window;
    window.rule = GetParam().rule;
    window.words = zynor::WordRule::EveryWord;
    window.Search(WordSample(), GetParam().query);
    EXPECT_EQ(window.results.Lines(), GetParam().lines);
    EXPECT_TRUE(window.progress.events.empty()) << "a search, not the full listing";
    EXPECT_EQ(window.counter.text, "Wyszukane z wyra\xBF" "eniem: \"" + GetParam().query + "\", w liczbie: " +
                                       std::to_string(GetParam().lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchEveryWord,
    ::testing::Values(
        WordsCase{"BothWords", "ojczyzna wolno\x9C\xE6", SearchRule::LettersAToZ, {0, 1, 4}},
        WordsCase{"InTheOtherOrder", "wolno\x9C\xE6 ojczyzna", SearchRule::LettersAToZ, {0, 1, 4}},
        WordsCase{"PlainWordByDefaultOnlyPlain", "wolnosc ojczyzna", SearchRule::LettersAToZ, {3}},
        WordsCase{"PlainWordWithoutPolishLetters", "wolnosc OJCZYZNA", SearchRule::WithoutPolishLetters, {0, 1, 3, 4}},
        WordsCase{"QuotedPartInItsOrder", "\"ojczyzna moja\"", SearchRule::LettersAToZ, {4}},
        WordsCase{"QuotedPartAndAWord", "wolno\x9C\xE6 \"moja wolno\"", SearchRule::LettersAToZ, {4}},
        WordsCase{"WordsUnquotedInAnyOrder", "moja ojczyzna", SearchRule::LettersAToZ, {4, 5}},
        WordsCase{"AWordTwiceCountsOnce", "OJCZYZNA ojczyzna", SearchRule::LettersAToZ, {0, 1, 3, 4, 5}},
        WordsCase{"APartOfAWordIsFound", "ojczyz zdrow", SearchRule::LettersAToZ, {2}},
        WordsCase{"SpacesAloneListEveryQuotation", "  ", SearchRule::LettersAToZ, {0, 1, 2, 3, 4, 5, 6}},
        WordsCase{"OneWordMissing", "ojczyzna kot", SearchRule::LettersAToZ, {}},
        WordsCase{"AWordNoLineHolds", "ojczyzna \"a\r\nb\"", SearchRule::LettersAToZ, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a line holds of words, by rule, spelled out: every word found in the
// folded line, and the bytes of each occurrence marked.
bool HoldsEveryWord(std::string_view line, const std::vector<std::string>& words, SearchRule rule)
{
    for (const std::string& word : words) {
        if (PlainFold(line, rule).find(PlainFold(word, rule)) == std::string::npos)
            return false;
    }
    return true;
}

std::vector<zynor::TextRange> PlainMarks(std::string_view line, const std::vector<std::string>& words, SearchRule rule)
{
    const std::string folded = PlainFold(line, rule);
    std::vector<bool> marked(line.size());
    for (const std::string& word : words) {
        const std::string w = PlainFold(word, rule);
        for (std::size_t at = folded.find(w); at != std::string::npos; at = folded.find(w, at + 1))
            std::fill(marked.begin() + static_cast<long>(at), marked.begin() + static_cast<long>(at + w.size()), true);
    }
    std::vector<zynor::TextRange> ranges;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (!marked[k])
            continue;
        if (!ranges.empty() && ranges.back().end == k)
            ++ranges.back().end;
        else
            ranges.push_back({k, k + 1});
    }
    return ranges;
}

// The every-word search of the window, of a collection without a window and
// of a whole quote file, and the marks of each line, against the plain
// statement, under both rules, on random texts. The queries are one to three
// pieces of the text, some quoted, some repeated, with letters swapped for
// others that fold alike, so that lines often hold some of the words and
// not others.
TEST(SearchEveryWord, AgreesWithThePlainStatementOnRandomTexts)
{
    const std::string alphabet = "aA\xB9\xA5lL\xB3\xA3 kK  \r\n\0"s;
    std::mt19937 random(20030308);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 3000; ++round) {
        const SearchRule rule = round % 2 == 0 ? SearchRule::LettersAToZ : SearchRule::WithoutPolishLetters;
        const auto& fold = zynor::FoldTableFor(rule);
        std::string text;
        for (std::size_t k = pick(round % 10 == 0 ? 3000 : 200); k > 0; --k)
            text += alphabet[pick(pick(16) == 0 ? alphabet.size() : alphabet.size() - 3)];
        std::string query;
        for (std::size_t w = 1 + pick(3); w > 0; --w) {
            std::string word = text.empty() ? "a" : text.substr(pick(text.size()), 1 + pick(4));
            for (char& c : word) {
                const char other = alphabet[pick(alphabet.size() - 3)];
                if (pick(2) == 0 && fold[static_cast<unsigned char>(other)] == fold[static_cast<unsigned char>(c)])
                    c = other;
            }
            const bool quoted = pick(4) == 0;
            query += (quoted ? "\"" + word + "\"" : word) + (pick(5) == 0 ? "  " : " ");
            if (pick(6) == 0)
                query += word + " ";
        }
        const std::vector<std::string> words = zynor::SplitWords(query, rule);
        Baza baza;
        baza.Assign(text);
        Lines expected;
        std::vector<zynor::LineSpan> expectedSpans;
        for (std::size_t i = 0; i + 1 < baza.Count(); ++i) {
            if (HoldsEveryWord(baza.Line(i), words, rule)) {
                expected.push_back(i);
                expectedSpans.push_back(baza.Spans()[i]);
            }
        }
        const std::string where = "round " + std::to_string(round) + " query " + testing::PrintToString(query);

        FakeWindow window;
        window.rule = rule;
        window.words = zynor::WordRule::EveryWord;
        window.Search(baza, query);
        ASSERT_EQ(window.results.Lines(), expected) << where;
        ASSERT_EQ(window.pump.calls, baza.Count() > 0 ? baza.Count() - 1 : 0) << where;

        const zynor::LineMatcher matcher(query, rule, zynor::WordRule::EveryWord);
        ASSERT_EQ(zynor::MatchingLines(baza, matcher), expected) << where;
        std::vector<zynor::LineSpan> found;
        zynor::ForEachMatchingQuotation(
            text, matcher, [&](std::size_t offset, std::size_t length) { found.push_back({offset, length}); });
        ASSERT_EQ(found.size(), expectedSpans.size()) << where;
        for (std::size_t k = 0; k < found.size(); ++k)
            ASSERT_EQ(found[k].offset, expectedSpans[k].offset) << where;
        for (std::size_t i = 0; i < baza.Count(); ++i)
            ASSERT_EQ(matcher.Marks(baza.Line(i)), PlainMarks(baza.Line(i), words, rule)) << where << " line " << i;
    }
}

TEST(FoldedFinder, FindsEveryOccurrenceAtItsPosition)
{
    const std::string text = std::string(70, '.') + "kOt" + std::string(40, 'x') + "KOT" + "..kot";
    const zynor::FoldedFinder finder("Kot");
    EXPECT_EQ(finder.Find(text, 0, text.size()), 70u);
    EXPECT_EQ(finder.Find(text, 71, text.size()), 113u);
    EXPECT_EQ(finder.Find(text, 114, text.size()), 118u);
    EXPECT_EQ(finder.Find(text, 114, text.size() - 1), std::string_view::npos) << "must end before end";
}

} // namespace
