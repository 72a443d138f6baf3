// The water-network program: start-up steps, the top window with its
// first network (or the one named on the command line), the event loop.
#include "waternetapp.h"
#include "waternetstartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // 1. The application; identity and settings from the program file as
    // the system knows it, before anything reads settings.
    QApplication app(argc, argv);
    WaterNetStartup::start(QCoreApplication::applicationFilePath());

    // 2. The window.
    WaterNetApp window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.show();
    window.view_fitAll();

    // 3. The loop.
    return app.exec();
}
