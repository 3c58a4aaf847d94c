#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zynor {

// Exit statuses of zynor-import.
inline constexpr int kImportDone = 0;        // also when characters became '?'
inline constexpr int kImportFailed = 1;      // unreadable input, output not written, --strict
inline constexpr int kImportWrongUsage = 2;

// The whole zynor-import command: arguments without the program name;
// ownCollection is the file written when no -o is given (the user's own
// collection), its folder made when missing; reports go to out (help,
// summary) and err (warnings, errors).
int RunImport(const std::vector<std::string>& arguments, const std::string& ownCollection, std::ostream& out,
              std::ostream& err);

} // namespace zynor
