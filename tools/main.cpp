#include "core/system.h"
#include "platform/userpaths.h"
#include "tools/importcommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string ownCollection = zynor::UserPaths::ForProgram(zynor::ExecutableFolder()).OwnCollection();
    return zynor::RunImport(arguments, ownCollection, std::cout, std::cerr);
}
