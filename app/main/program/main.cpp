// The main program: identity and settings, splash, the top window, the
// event loop.
#include "terravexapp.h"
#include "terravexstart.h"

#include <QApplication>
#include <QSplashScreen>

int main(int argc, char** argv)
{
    // 1. The application. Eight-bit texts (reports, exports, DXF) go
    // through the GBK helper, so no process-wide codec is set.
    QApplication app(argc, argv);

    // 2-4. Identity, program folder and settings file.
    // The program file as the system knows it: argv[0] holds no folder when
    // the program was found on the search path.
    terravexstart::setIdentity(QCoreApplication::applicationFilePath());

    // 5. The splash, at least one second.
    QSplashScreen* splash = terravexstart::showSplash(1000);

    // 6-7. The top window; the splash closes when it shows.
    auto* window = new TerravexApp(argc, argv);
    splash->finish(window);

    // 8. The loop; the window deletes itself when it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    const int rc = app.exec();
    delete splash;
    return rc;
}
