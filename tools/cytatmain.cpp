/*
 * Gathers what the command needs from its process, such as the locale, the terminal check, the
 * user's paths, the date and NO_COLOR, and passes it to RunCytat, whose result is the exit status.
 * The locale is set first, since the terminal text made from it serves messages and quotations
 * alike. A successful notification does not come back here, because execv replaces the process.
 */
#include "core/system.h"
#include "platform/userpaths.h"
#include "tools/cytatcommand.h"
#include "tools/quotepicks.h"
#include "tools/terminaltext.h"

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "");
    const bool outIsTerminal = zynor::StandardOutputIsTerminal();
    const zynor::TerminalText terminal = zynor::TerminalText::FromLocale(
        outIsTerminal ? zynor::TerminalText::Controls::Masked : zynor::TerminalText::Controls::AsTheyAre);
    // Static, so the pointer given to EndOnMappedFileFault stays valid until the process ends. The
    // text is converted now, before any file is mapped.
    static const std::string changed =
        terminal.FromUtf8("zynor-cytat: plik z cytatami zmienił się w trakcie czytania\n");
    zynor::EndOnMappedFileFault(changed.c_str(), 2);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    zynor::UniformRandom random;
    const zynor::UserPaths paths = zynor::UserPaths::ForProgram(zynor::ExecutableFolder());
    const char* noColor = std::getenv("NO_COLOR");
    // The notification is zynor-powiadom's, beside this program: the bus is
    // touched by nothing else.
    const auto notify = [&terminal](const std::string& quotation) {
        const std::string program = zynor::ExecutableFolder() + "zynor-powiadom";
        // The null pointer ends the argument list for execv, which returns only on failure, so the
        // lines after the call are the error path.
        const char* const notice[] = {program.c_str(), quotation.c_str(), nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(notice));
        std::cerr << terminal.FromUtf8("zynor-cytat: nie można uruchomić " + program + "\n");
        return zynor::kCytatFailed;
    };
    const zynor::CytatWorld world{std::cin,
                                  std::cout,
                                  std::cerr,
                                  random,
                                  zynor::LocalDateToday(),
                                  terminal,
                                  paths.Collection(),
                                  paths.FavouritesFile(),
                                  outIsTerminal,
                                  noColor != nullptr && *noColor != '\0',
                                  notify};
    return zynor::RunCytat(arguments, world);
}
