// Stress program 3: see crispprogram.h.
#include "crispprogram.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return crisp::runProgram(crisp::Program::Solve);
}
