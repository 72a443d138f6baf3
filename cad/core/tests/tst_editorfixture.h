#pragma once
// Shared steps of the editor tests: a shown editor of 400 x 400 pixels
// with one scene unit per pixel, mouse moves and clicks on its viewport,
// selection, the journal's size and the saved drawing.
#include "gvcad2d.h"
#include "gvcaditem.h"
#include "gvcadundo.h"
#include "gvstream.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPair>
#include <QtTest>

namespace editortest {

template <class E>
bool showEditor(E& e)
{
    e.setFrameShape(QFrame::NoFrame);
    e.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e.setFixedSize(400, 400);
    e.show();
    if (!QTest::qWaitForWindowExposed(&e))
        return false;
    e.setSceneRect(0, 0, 400, 400);
    e.setTransform(QTransform());
    return e.mapToScene(QPoint(30, 40)) == QPointF(30, 40);
}

template <class E>
void select(E& e, const QList<GvCadItem*>& items)
{
    for (GvCadItem* item : items)
        item->setSelected(true);
    e.slot_selectionChanged();
}

template <class E>
void moveTo(E& e, QPointF p)
{
    const QPointF at(e.mapFromScene(p));
    QMouseEvent event(QEvent::MouseMove, at, e.viewport()->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &event);
}

// A mouse move to the point (one snap pass there), then a click.
template <class E>
void clickAt(E& e, QPointF p, Qt::MouseButton button = Qt::LeftButton)
{
    moveTo(e, p);
    QTest::mouseClick(e.viewport(), button, Qt::NoModifier, e.mapFromScene(p));
}

template <class E>
void rightClick(E& e)
{
    clickAt(e, QPointF(390, 390), Qt::RightButton);
}

// Brings an idle editor into a view state or a command state the way a
// user does: a click on empty space opens a rubber band, pan and zoom box
// by their commands; a drawing, a grip drag on `line`, the transforms of
// `line`, and the item, edge and point picks. `line` must run from
// (100, 100) to (200, 100), so that empty space lies at (350, 20).
template <class E>
void enterState(E& e, int viewState, int commandState, GvCadItem* line)
{
    switch (viewState) {
    case GvCAD2dBase::ViewRubberBand: clickAt(e, QPointF(350, 20)); return;
    case GvCAD2dBase::ViewPan: e.view_panBegin(); return;
    case GvCAD2dBase::ViewZoomBox: e.view_zoomRectBegin(); return;
    default: break;
    }
    switch (commandState) {
    case GvCAD2d::CommandDraw:
        e.draw_Begin(1, QString());
        break;
    case GvCAD2d::CommandDrag:
        select(e, {line});
        clickAt(e, line->nodes.last());   // the end grip
        break;
    case GvCAD2d::CommandMove: e.move_Begin(1); break;
    case GvCAD2d::CommandMirror: e.mirror_Begin(1); break;
    case GvCAD2d::CommandRotate: e.rotate_Begin(1); break;
    case GvCAD2d::CommandScale: e.scale_Begin(1); break;
    case GvCAD2dBase::CommandPickItems: e.pickItem_begin(); break;
    case GvCAD2d::CommandPickEdges: e.pickEdge_insertNode(); break;
    case GvCAD2d::CommandPickPoints: e.slot_pickPoints(3, 0, QStringLiteral("p")); break;
    default: break;
    }
}

// Back to idle whatever runs, through the right button.
template <class E>
void endAny(E& e)
{
    for (int i = 0; i < 4 && (e.getViewState() != 0 || e.getCommandState() != 0); ++i)
        rightClick(e);
}

// Journal size as (entries, step counter): "no undo step" keeps both.
template <class E>
QPair<int, int> journal(E& e)
{
    return {e.getUndo()->count(), e.getUndo()->stepCounter()};
}

// The drawing as the editor saves it.
template <class E>
QByteArray savedBytes(E& e)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    e.stream_save(&s);
    return bytes;
}

} // namespace editortest
