#include "ui/program.h"
#include "ui/zynorapplication.h"

int main(int argc, char* argv[])
{
    zynor::ZynorApplication app(argc, argv);
    return zynor::RunProgram();
}
