#include "ui/program.h"

int main(int argc, char* argv[])
{
    return zynor::RunProgram(argc, argv);
}
