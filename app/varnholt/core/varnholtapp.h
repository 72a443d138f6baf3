#pragma once
// The stability program's top window: the shared document window with the
// server link, the program's menus and dock pages, its own commands and the
// mesh page's request to the server.
#include "gvvarnholt_export.h"
#include "gvmainwindowwithsocket.h"

class GvCAD2dApp;
class GvMainWindowPost;

class GVVARNHOLT_EXPORT VarnholtApp : public GvMainWindowWithSocket
{
    Q_OBJECT

public:
    // A first empty document; with an argument, the model file it names
    // (cleaned of blanks before separators, its path in the message window).
    VarnholtApp(int argc, char** argv);

    // The post-processing window of the mode (1 seepage, 2 stress) over the
    // document, its contour page loaded; it deletes itself when closed.
    GvMainWindowPost* openPostWindow(GvCAD2dApp* document, int mode);

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;
};
