#pragma once
// Small fixtures of the view and pick tests: a drawing item of any type id
// along its nodes, plain child labels, and a shown view of fixed size.
#include "gvcad2dbase.h"
#include "gvcaditem.h"

#include <QGraphicsRectItem>
#include <QPainterPath>
#include <QScrollBar>
#include <QtTest>

namespace pickfixture {

// An open polyline through its nodes; one edge per pair of consecutive
// nodes. The type id is the caller's.
class PolyItem : public GvCadItem
{
public:
    PolyItem(int type, const QList<QPointF>& points)
    {
        itemType = type;
        itemName = QStringLiteral("test");
        minNodes = 2;
        maxNodes = 9999;
        nodes = points;
        make();
    }

    void make() override
    {
        edges.clear();
        QPainterPath p;
        if (!nodes.isEmpty()) {
            p.moveTo(nodes[0]);
            for (int i = 1; i < nodes.size(); ++i) {
                p.lineTo(nodes[i]);
                edges.append(QLineF(nodes[i - 1], nodes[i]));
            }
        }
        path = p;
        setPath(p);
    }
    void drawing(QPointF&) override {}
    void makeProperty() override {}
};

// A label child of a drawing item: a plain graphics item, not selectable.
inline QGraphicsRectItem* addLabel(QGraphicsItem* owner, const QRectF& r)
{
    return new QGraphicsRectItem(r, owner);
}

// Shows the view at a fixed size, without scroll bars, with the scene
// square (0,0)-(100,100) fitted into it.
inline bool showView(GvCAD2dBase& view)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFixedSize(404, 404);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    view.view_fitView(0, 0, 100, 100);
    return true;
}

// One click on the viewport at the view pixel of a scene point.
inline void clickAt(GvCAD2dBase& view, QPointF scenePoint,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(view.viewport(), button, modifiers, view.mapFromScene(scenePoint));
}

} // namespace pickfixture
