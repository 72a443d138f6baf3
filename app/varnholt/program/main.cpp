// The hydraulic-structure stability program: start-up steps, the top
// window fitted to the start rectangle, the event loop.
#include "varnholtapp.h"
#include "varnholtstartup.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    // 1. Identity and settings file before anything reads settings. A
    // program found on the search path has no folder in argv[0]: the
    // folder is that of the file the search path names.
    QString program = QString::fromLocal8Bit(argv[0]);
    if (!program.contains(QLatin1Char('/')))
        if (const QString found = QStandardPaths::findExecutable(program); !found.isEmpty())
            program = found;
    VarnholtStartup::start(program);

    // 2. The application and the window.
    QApplication app(argc, argv);
    VarnholtApp window(argc, argv);
    window.show();
    window.view_fitView(-3, -100, 120, 120);

    // 3. The loop.
    return app.exec();
}
