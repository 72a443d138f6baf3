#include "terravexapp.h"

TerravexApp::TerravexApp(int argc, char** argv)
{
    // 1-3. Shown, with a first empty document fitted to the start rectangle.
    show();
    createcad(QString());
    view_fitView(-3, -100, 120, 120);

    // 4. The model file of the first argument, its name in the message window.
    if (argc > 1) {
        const QString path = cleanArgument(QString::fromLocal8Bit(argv[1]));
        slot_msg0(path);
        openfile(path);
    }
}

QString TerravexApp::cleanArgument(QString path)
{
    for (int i = 0; i < 3; ++i)
        path.replace(QStringLiteral(" \\"), QStringLiteral("\\"));
    for (int i = 0; i < 3; ++i)
        path.replace(QStringLiteral(" /"), QStringLiteral("/"));
    return path;
}

void TerravexApp::slot_commandfromMenu(QAction* action)
{
    GvTerravex::slot_commandfromMenu(action);
}

void TerravexApp::slot_commandfromDockPage(QString command)
{
    GvTerravex::slot_commandfromDockPage(command);
}
