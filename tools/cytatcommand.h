#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zynor {

class RandomSource;
class TerminalText;

// Exit statuses of zynor-cytat.
inline constexpr int kCytatShown = 0;  // a quotation printed (with -c: found)
inline constexpr int kCytatNone = 1;   // none matched, or the collection is empty
inline constexpr int kCytatFailed = 2; // the file cannot be read, wrong usage

// What zynor-cytat takes from the world, so that tests can give their own.
struct CytatWorld {
    std::istream& in; // the collection for -f -
    std::ostream& out;
    std::ostream& err;
    RandomSource& random;
    std::chrono::year_month_day today; // the local date, for -d
    const TerminalText& terminal;
    std::string defaultCollection; // the user's own quote file, or the shipped one
    std::string favouritesFile;    // the user's favourites, for -u
    // What --color=auto goes by: whether out is a terminal, and whether the
    // user asked for no colours (NO_COLOR set and not empty).
    bool outIsTerminal = false;
    bool noColor = false;
    // Shows the quotation of the day (UTF-8) as a desktop notification, for
    // -d --powiadom; the exit status. Needed only when that is given.
    std::function<int(const std::string& quotation)> notify = {};
};

// The whole zynor-cytat command: arguments without the program name.
int RunCytat(const std::vector<std::string>& arguments, const CytatWorld& world);

} // namespace zynor
