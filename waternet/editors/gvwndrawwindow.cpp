#include "gvwndrawwindow.h"

#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcommonaction.h"

#include <QAction>
#include <QDebug>
#include <QPushButton>

GvWNDrawWindow::GvWNDrawWindow(GvActionGroup* (*ownGroup)(int)) : GvMainWindowWithCad(5)
{
    setAttribute(Qt::WA_DeleteOnClose);

    // 1. Menus and tool bars: file, drawing, modify, view, snap, text
    // height, then the window's own group.
    actionGroups = {GvCommonAction::Actions_file_wn(1),   GvCommonAction::Actions_cadDraw(2),
                    GvCommonAction::Actions_cadModify(3), GvCommonAction::Actions_cadView(4),
                    GvCommonAction::Actions_snap(5),      GvCommonAction::Actions_textHeight(6),
                    ownGroup(7)};
    for (GvActionGroup* g : std::as_const(actionGroups))
        g->setParent(this);
    loadActions(actionGroups);

    // 2. One drawing, no mesh to show.
    createCad(QStringLiteral("水网计算_断面设置"), QString());
    if (!statusButtons.isEmpty())
        statusButtons.first()->hide();
}

void GvWNDrawWindow::closeWithoutAsking()
{
    askBeforeClosing = 0;
    close();
}

QList<GvCadItem*> GvWNDrawWindow::drawnItems(const QList<int>& types) const
{
    return currentDocument() ? currentDocument()->GvItems(types) : QList<GvCadItem*>();
}

QList<GvCadItem*> GvWNDrawWindow::drawnItems() const
{
    return currentDocument() ? currentDocument()->GvItems() : QList<GvCadItem*>();
}

void GvWNDrawWindow::traceAction(const QAction* action)
{
    qDebug().noquote() << action->property("groupName").toString() + QLatin1Char(',') + action->text();
}
