// Measures the engine on a large collection against the standard tools:
// the load against wc -l, the search against LC_ALL=C grep -c -i -F, the
// search without Polish letters against the usual one, the search for every
// word against the search for its rarest word alone, and the peak memory
// against the file's size. Ends with one line per figure:
// name value target ok|FAIL.

#include "bench/benchfigures.h"
#include "bench/benchphrases.h"
#include "bench/runprocess.h"
#include "core/baza.h"
#include "core/scan.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using zynor::bench::Figure;

namespace {

constexpr int kRepetitions = 7;

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Pair {
    double ours;
    double tool;
};

// The best of several runs of each side, taken in turns so that a busy
// moment of the machine hits both alike.
Pair Best(const std::function<double()>& ours, const std::function<double()>& tool)
{
    Pair best{1e9, 1e9};
    for (int k = 0; k < kRepetitions; ++k) {
        best.tool = std::min(best.tool, tool());
        best.ours = std::min(best.ours, ours());
    }
    return best;
}

// Plain in-memory collaborators; the pump does nothing.
class Rows final : public zynor::ResultSink {
public:
    void Clear() override { m_lines.clear(); }
    void AppendLine(std::size_t lineIndex, int) override { m_lines.push_back(lineIndex); }
    void AppendText(std::string, int) override { m_lines.push_back(static_cast<std::size_t>(-1)); }
    std::size_t Count() const override { return m_lines.size(); }
    const std::vector<std::size_t>& Lines() const { return m_lines; }

private:
    std::vector<std::size_t> m_lines;
};

class Busy final : public zynor::BusyMarker {
public:
    void SetText(std::string_view text) override { m_text = text; }
    std::string Text() const override { return m_text; }

private:
    std::string m_text;
};

class NoProgress final : public zynor::ProgressSink {
public:
    void Open(std::size_t) override {}
    void Advance() override {}
    void Close() override {}
};

class NoPump final : public zynor::MessagePump {
public:
    void Pump() override {}
};

class TextBox final : public zynor::TextSink {
public:
    void SetText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

double Ms(double seconds) { return seconds * 1000.0; }

std::vector<std::size_t> Intersection(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b)
{
    std::vector<std::size_t> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COLLECTION\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 2;
    }
    const double fileBytes = static_cast<double>(info.st_size);
    std::vector<Figure> figures;

    // Load against wc -l.
    zynor::Baza baza;
    std::string wcOutput;
    // Timed as at start-up, into an empty collection: releasing the previous
    // run's copy is no part of a load.
    const Pair loadTimes = Best(
        [&] {
            baza = zynor::Baza();
            const auto start = std::chrono::steady_clock::now();
            baza.Load(path);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&] { return Seconds([&] { wcOutput = zynor::bench::RunProcess({"wc", "-l", path}); }); });
    const double load = loadTimes.ours;
    const double wc = loadTimes.tool;
    std::printf("collection: %s, %.1f MB, %zu lines (wc -l: %s)\n", path.c_str(), fileBytes / 1e6, baza.Count(),
                wcOutput.substr(0, wcOutput.find(' ')).c_str());
    std::printf("load: %.1f ms, wc -l: %.1f ms\n", Ms(load), Ms(wc));
    figures.push_back({"load_vs_wc_l", load / wc, 3.0});

    // FiltrujDane against grep.
    Rows rows;
    Busy busy;
    NoProgress progress;
    NoPump pump;
    TextBox counter;
    const zynor::ScanContext context{rows, busy, progress, pump, counter};
    const struct {
        const char* name;
        std::string_view phrase;
    } searches[] = {{"frequent", zynor::bench::kFrequentPhrase},
                    {"rare", zynor::bench::kRarePhrase},
                    {"absent", zynor::bench::kAbsentPhrase}};
    for (const auto& search : searches) {
        const std::string phrase(search.phrase);
        std::string grepOutput;
        const Pair times =
            Best([&] { return Seconds([&] { zynor::FiltrujDane(baza, phrase, context); }); },
                 [&] {
                     return Seconds([&] {
                         grepOutput = zynor::bench::RunProcess({"grep", "-c", "-i", "-F", "-e", phrase, path}, {"LC_ALL=C"});
                     });
                 });
        const double scan = times.ours;
        const double grep = times.tool;
        const std::size_t grepCount = std::strtoull(grepOutput.c_str(), nullptr, 10);
        const bool sameCount = grepCount == rows.Count();
        std::printf("search %s \"%s\": %.1f ms, %zu rows; grep -c -i -F: %.1f ms, %zu lines%s\n", search.name,
                    phrase.c_str(), Ms(scan), rows.Count(), Ms(grep), grepCount,
                    sameCount ? "" : "  COUNTS DIFFER");
        figures.push_back({std::string("search_") + search.name + "_vs_grep", scan / grep, 0.5, sameCount});
    }

    // The search without Polish letters against the usual one: the same
    // phrases, and a word typed plain against the same word as written.
    const struct {
        const char* name;
        std::string_view phrase;
        std::string_view written;
    } foldedSearches[] = {{"frequent", zynor::bench::kFrequentPhrase, zynor::bench::kFrequentPhrase},
                          {"rare", zynor::bench::kRarePhrase, zynor::bench::kRarePhrase},
                          {"absent", zynor::bench::kAbsentPhrase, zynor::bench::kAbsentPhrase},
                          {"typed_plain", zynor::bench::kTypedPlainWord, zynor::bench::kWrittenWord}};
    for (const auto& search : foldedSearches) {
        const std::string phrase(search.phrase);
        const std::string written(search.written);
        std::size_t exactRows = 0;
        std::size_t foldedRows = 0;
        const Pair times = Best(
            [&] {
                const double t = Seconds([&] {
                    zynor::FiltrujDane(baza, phrase, context, zynor::SearchRule::WithoutPolishLetters);
                });
                foldedRows = rows.Count();
                return t;
            },
            [&] {
                const double t = Seconds([&] { zynor::FiltrujDane(baza, written, context); });
                exactRows = rows.Count();
                return t;
            });
        std::printf("search %s \"%s\" without Polish letters: %.1f ms, %zu rows; \"%s\" as usual: %.1f ms, %zu rows\n",
                    search.name, phrase.c_str(), Ms(times.ours), foldedRows, written.c_str(), Ms(times.tool),
                    exactRows);
        // Without Polish letters a search finds at least what the usual one does.
        figures.push_back({std::string("search_") + search.name + "_folded_vs_exact", times.ours / times.tool, 1.5,
                           foldedRows >= exactRows});
    }

    // Every word, in any order, against the one-phrase search of the word
    // that the fewest quotations hold, in the same run: the scan looks for
    // one word over the whole text and for the others only in its lines.
    // The result must be the lines that each word's own search lists.
    const struct {
        const char* name;
        std::string_view phrase;
        zynor::SearchRule rule;
    } wordSearches[] = {
        // Two and three of the generator's words, each in about one line of twelve.
        {"two_common", "\xBFycie mi\xB3o\x9C\xE6", zynor::SearchRule::LettersAToZ},
        {"three_common", "prawda serce czas", zynor::SearchRule::LettersAToZ},
        // The planted phrases' words out of order: rare, and frequent but always together.
        {"rare_reversed", "rwie cicha woda", zynor::SearchRule::LettersAToZ},
        {"frequent_reversed", "kota ala", zynor::SearchRule::LettersAToZ},
        // A word no quotation holds beside a common one.
        {"one_absent", "ojczyzna wolno\x9C\xE6", zynor::SearchRule::LettersAToZ},
        {"two_common_folded", "zycie milosc", zynor::SearchRule::WithoutPolishLetters},
    };
    for (const auto& search : wordSearches) {
        const std::string phrase(search.phrase);
        std::string rarest;
        std::size_t rarestRows = 0;
        std::vector<std::size_t> expected;
        for (const std::string& word : zynor::SplitWords(phrase, search.rule)) {
            zynor::FiltrujDane(baza, word, context, search.rule);
            const bool firstWord = rarest.empty();
            expected = firstWord ? rows.Lines() : Intersection(expected, rows.Lines());
            if (firstWord || rows.Count() < rarestRows) {
                rarest = word;
                rarestRows = rows.Count();
            }
        }
        bool same = false;
        const Pair times = Best(
            [&] {
                const double t = Seconds(
                    [&] { zynor::FiltrujDane(baza, phrase, context, search.rule, zynor::WordRule::EveryWord); });
                same = rows.Lines() == expected;
                return t;
            },
            [&] { return Seconds([&] { zynor::FiltrujDane(baza, rarest, context, search.rule); }); });
        std::printf("every word of \"%s\"%s: %.1f ms, %zu rows; its rarest word \"%s\" alone: %.1f ms, %zu rows\n",
                    phrase.c_str(), search.rule == zynor::SearchRule::WithoutPolishLetters ? " without Polish letters" : "",
                    Ms(times.ours), expected.size(), rarest.c_str(), Ms(times.tool), rarestRows);
        figures.push_back({std::string("every_word_") + search.name + "_vs_rarest_word", times.ours / times.tool, 2.0, same});
    }

    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    std::printf("peak memory: %.1f MB for a %.1f MB file\n", peak / 1e6, fileBytes / 1e6);
    figures.push_back({"peak_memory_vs_file", peak / fileBytes, 1.3});

    return zynor::bench::PrintFigures(figures) ? 0 : 1;
}
