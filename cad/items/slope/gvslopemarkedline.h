#pragma once
// An open line of the slope analysis drawn with marks along it (the weak
// layer, the reinforcement): both behave alike and differ only in their
// marks and sheets. On screen the marks are sized for 10 pixels whatever
// the zoom; in the metafile and the CAD lines, for the extent of the whole
// drawing.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvSlopeMarkedLine : public GvCadItem
{
    Q_OBJECT
public:
    // Most marks one segment gets: far beyond the screen at any zoom, and a
    // paint of a long line at a deep zoom stays quick.
    static constexpr int maxMarksPerSegment = 10000;

    explicit GvSlopeMarkedLine(QGraphicsView* view = nullptr);

    // Path: the open polyline through the nodes; one edge per segment.
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The path, then the marks in the item colour, width 0.
    void exportWmf(GvWmf* wmf) override;
    // The base lines, then those of the marks in the item colour, width 0.
    QList<QString> GetAutoCadCommands() override;

    // The base paint, then the marks with the pen and brush it left; grips
    // on the nodes when selected.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPainterPath symbolPath;   // the marks of the last paint

protected:
    // The marks of the nodes for a size, scene units.
    virtual QPainterPath symbol(const QList<QPointF>& nodes, double size) const = 0;

    // The number of marks of a segment whose length holds `ratio` mark
    // spacings: the whole spacings, at least 2, at most maxMarksPerSegment.
    static int markCount(double ratio);
    // The segments at least 0.0001 long, each from its end of smaller x.
    static QList<QLineF> markedSegments(const QList<QPointF>& nodes);
};
