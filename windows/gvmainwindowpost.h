#pragma once
// A post-processing window over one document: its tabs are further views
// of that document (they close without a save question and share its
// results), its own action groups and the result dock pages.
#include "gvmainwindowapp_export.h"
#include "gvmainwindowwithcad.h"

class GVMAINWINDOWAPP_EXPORT GvMainWindowPost : public GvMainWindowWithCad
{
    Q_OBJECT

public:
    // id 1 seepage results, 2 stress and deformation results.
    GvMainWindowPost(GvCAD2dApp* document, int id);
    ~GvMainWindowPost() override;

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;
    void slot_postDrawContour(ContourSetting* setting);

private:
    // Held apart from the base's list, so the window has no recent files.
    QList<GvActionGroup*> groups;
};
