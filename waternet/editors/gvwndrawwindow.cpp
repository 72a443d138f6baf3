/*
 * Builds the common frame of the drawing editors and routes their menu commands. The constructor
 * assembles the action groups and creates the one drawing, so a derived constructor can call
 * showDrawing straight away. Commands arrive at slot_commandfromMenu, which deals with save and
 * abandon first, then offers the text to ownCommand and finally to the base class. Item queries
 * and loading go through the current document and do nothing without one.
 */
#include "gvwndrawwindow.h"

#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcommonaction.h"

#include <QAction>
#include <QDebug>
#include <QPushButton>

GvWNDrawWindow::GvWNDrawWindow(GvActionGroup* (*ownGroup)(int)) : GvMainWindowWithCad(5)
{
    // Qt deletes the window by a deferred delete after close, so it must be created with new, and
    // a caller must not use its pointer once it has closed.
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
    // Cleared before close, because the close itself may ask.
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

void GvWNDrawWindow::showDrawing(const QByteArray& bytes)
{
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;
    QList<GvCadItem*> items;
    if (!GvCAD2d::itemsFromByteArray(bytes, items))
        slot_msg0(QStringLiteral("图形数据不完整,只读入了前%1项,").arg(items.size()));
    doc->addItems(items);
    doc->view_zoomAll();
}

void GvWNDrawWindow::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    const QString text = action->text();
    qDebug().noquote() << action->property("groupName").toString() + QLatin1Char(',') + text;
    // These two texts are tested before ownCommand, so a derived window cannot redefine them
    // there; it supplies saveAndReturn instead.
    if (text == QStringLiteral("保存并返回"))
        saveAndReturn();
    else if (text == QStringLiteral("放弃"))
        closeWithoutAsking();
    else if (!ownCommand(text))
        GvMainWindowWithCad::slot_commandfromMenu(action);
}
