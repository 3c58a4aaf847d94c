#pragma once

// What every benchmark ends with: one line per figure, "name value target
// ok|FAIL", which scripts/bench reads.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zynor::bench {

// A measured value against its target. A figure whose result differs from
// the one it is set against fails, however fast it was.
struct Figure {
    std::string name;
    double value;
    double target;
    bool sameResult = true;
};

// Prints the figures; true when every one is ok.
inline bool PrintFigures(const std::vector<Figure>& figures)
{
    bool allOk = true;
    for (const Figure& f : figures) {
        const bool ok = f.sameResult && f.value <= f.target;
        std::printf("%s %.3f %.3f %s\n", f.name.c_str(), f.value, f.target, ok ? "ok" : "FAIL");
        allOk = allOk && ok;
    }
    return allOk;
}

// The middle of several runs, so that one slow moment of the machine does not
// make the figure.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace zynor::bench
