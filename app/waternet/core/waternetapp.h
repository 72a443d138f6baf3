#pragma once
// The water-network program's top window: the shared document window whose
// documents are water networks, the network menus, the solve dialog, the
// channel page's commands and the result graphs placed under the drawing.
// The editor windows (sections, structures, curves, results) are opened
// from one place, waternetapp_editors.cpp.
#include "gvmainwindowwithcad.h"
#include "gvwaternetapp_export.h"
#include "gvwnstates.h"

#include <QPointer>

class GvWNCad;
class GvWNJobDialog;

class GVWATERNETAPP_EXPORT WaterNetApp : public GvMainWindowWithCad
{
    Q_OBJECT

public:
    // A first empty network, or the file `path` names (written to the
    // message window) when it is not empty.
    explicit WaterNetApp(const QString& path = QString());
    ~WaterNetApp() override;

    GvCAD2dApp* newCad() override;
    // The current document as a network; null when there is none.
    GvWNCad* network() const;
    // The solve dialog of the current network, opened when needed.
    GvWNJobDialog* openSolveDialog();
    // Result graphs of the request, placed in a grid under the drawing as
    // one undo step; the number of graphs placed.
    int placeResultGraphs(const postCommand& request);

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;

private:
    bool runNetworkLabel(const QString& label);
    // Places a section (table 0) or a structure (table 1) on the channel
    // at the scene point.
    bool placeOnChannel(const QString& name, QPointF at, int table);
    void drawResults(int mode);
    void addChannelPage();
    // The editors and the channel page by menu label; false for a label
    // that is not an editor's.
    bool openEditor(const QString& label);
    // The channel page with its title (its job) and the names to choose from.
    void showChannelPage(const QString& title, const QStringList& names);
    // The result dialog's request for the mode; false when none was made.
    bool chooseResults(int mode, postCommand& request);
    // The centre lines' choice lists after the network's lists changed.
    void networkChanged(GvWNCad* doc);

    QPointer<GvWNJobDialog> solveDialog;
    QPointer<GvWNCad> solveNetwork;   // the network the dialog shows
};
