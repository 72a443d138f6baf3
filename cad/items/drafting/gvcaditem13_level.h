#pragma once
// An elevation mark: a leader from the marked point (node 0) to an inverted
// triangle (node 1, always on node 0's level) and the model elevation of
// the marked point beside it, with two decimals and an optional word.
// Items that mark fixed kinds of levels derive from it and only change the
// type, the name and levelText.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class QGraphicsTextItem;

class GVCAD2D_EXPORT GvCadItem13_Level : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem13_Level();

    // Puts node 1 on node 0's level in `points`, then draws the mark of
    // nodes 0 and 1 and writes its label; empty with fewer than two nodes.
    static QPainterPath makePath(QList<QPointF>& points, QGraphicsTextItem* label, double size,
                                 QString word);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    // With two nodes: make() and true.
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    // Written after the value, after a comma; "文本" for the plain mark,
    // fixed by the constructor of a derived mark.
    QString levelText;

protected:
    // The leader p0 -> p1, the triangle (0.66 size wide) with its tip at p1,
    // and the elevation of p0 standing on the level line half a text
    // height right of the tip.
    static QPainterPath makeLevel(QPointF p0, QPointF p1, QGraphicsTextItem* label, double size,
                                  QString word);

private:
    // Node 0 moves the whole mark, node 1 slides along the level line.
    static void dragNodes(QList<QPointF>& points, int node, QPointF point);
};
