#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zynor {

class TMainFrm;

// What a caller may change in the program's run: another program folder in
// place of the executable's, and a function told when the main window has
// been shown (the benchmark watches the real start-up through it).
struct ProgramOptions {
    std::optional<std::string> appDir;
    std::function<void(TMainFrm&)> shown;
};

// The program from its command line on: the quote file starts loading at
// once, on a thread of its own, while the application object, the standard
// buttons in Polish, the main window and the about box are made; then the
// message loop runs until the main window closes. Returns the exit code.
int RunProgram(int& argc, char** argv, const ProgramOptions& options = {});

} // namespace zynor
