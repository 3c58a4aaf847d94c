// Measures zynor-cytat -c -m as a whole process against grep -c -i -F
// (LC_ALL=C, its fastest) and rg -c -i -F on the same file and phrase: the
// median of several runs of each, taken in turns, the first run counted.
// Ends with one line per figure: name value target ok|FAIL.

#include "bench/benchfigures.h"
#include "bench/benchphrases.h"
#include "bench/runprocess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using zynor::bench::Figure;
using zynor::bench::Median;

namespace {

constexpr int kRuns = 11;

struct Timed {
    double seconds;
    std::string output;
};

Timed TimeProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
{
    const auto start = std::chrono::steady_clock::now();
    std::string output = zynor::bench::RunProcess(args, extraEnv);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), std::move(output)};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COLLECTION\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const std::string cytat = ZYNOR_CYTAT_PROGRAM;
    // Phrases without Polish letters: rg takes its pattern as UTF-8 and the
    // file is Windows-1250, and every tool then applies the same rule.
    const struct {
        const char* name;
        std::string_view phrase;
    } searches[] = {{"frequent", zynor::bench::kFrequentPhrase},
                    {"rare", zynor::bench::kRarePhrase},
                    {"absent", zynor::bench::kAbsentPlainPhrase}};
    std::vector<Figure> figures;
    for (const auto& search : searches) {
        const std::string phrase(search.phrase);
        std::vector<double> ours, grep, rg;
        std::string oursCount, grepCount, rgCount;
        for (int run = 0; run < kRuns; ++run) {
            // The order turns each round, so no tool always follows another.
            for (int k = 0; k < 3; ++k) {
                switch ((run + k) % 3) {
                case 0: {
                    Timed t = TimeProcess({cytat, "-c", "-m", phrase, "-f", path});
                    ours.push_back(t.seconds);
                    oursCount = t.output;
                    break;
                }
                case 1: {
                    Timed t = TimeProcess({"grep", "-c", "-i", "-F", "-e", phrase, path}, {"LC_ALL=C"});
                    grep.push_back(t.seconds);
                    grepCount = t.output;
                    break;
                }
                default: {
                    Timed t = TimeProcess({"rg", "-c", "-i", "-F", "-e", phrase, path});
                    rg.push_back(t.seconds);
                    // rg prints nothing when nothing matches.
                    rgCount = t.output.empty() ? "0\n" : t.output;
                    break;
                }
                }
            }
        }
        const double o = Median(ours), g = Median(grep), r = Median(rg);
        const bool sameCount = oursCount == grepCount && oursCount == rgCount;
        std::printf("zynor-cytat -c -m %s \"%s\": %.1f ms, %ld found; grep -c -i -F: %.1f ms, %ld; "
                    "rg -c -i -F: %.1f ms, %ld%s\n",
                    search.name, phrase.c_str(), o * 1000, std::strtol(oursCount.c_str(), nullptr, 10), g * 1000,
                    std::strtol(grepCount.c_str(), nullptr, 10), r * 1000, std::strtol(rgCount.c_str(), nullptr, 10),
                    sameCount ? "" : "  COUNTS DIFFER");
        figures.push_back({std::string("cytat_") + search.name + "_vs_rg", o / r, 1.0, sameCount});
        figures.push_back({std::string("cytat_") + search.name + "_vs_grep", o / g, 0.7, sameCount});
    }

    return zynor::bench::PrintFigures(figures) ? 0 : 1;
}
