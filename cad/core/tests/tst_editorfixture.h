#pragma once
// Shared steps of the editor tests: a shown editor of 400 x 400 pixels
// with one scene unit per pixel, mouse moves and clicks on its viewport,
// selection and the journal's size.
#include "gvcad2d.h"
#include "gvcaditem.h"
#include "gvcadundo.h"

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

// Journal size as (entries, step counter): "no undo step" keeps both.
template <class E>
QPair<int, int> journal(E& e)
{
    return {e.getUndo()->count(), e.getUndo()->stepCounter()};
}

} // namespace editortest
