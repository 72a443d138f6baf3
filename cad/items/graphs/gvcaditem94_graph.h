#pragma once
// An XY graph with one curve: the frame of the graph items and a curve
// whose points the user can drag. It shows the curve's integral in its
// sheet and converts to and from the graph record.
#include "gvcad2d_export.h"
#include "gvgraphdata.h"
#include "gvgraphitem.h"

class GVCAD2D_EXPORT GvCadItem94_graph : public GvGraphItem
{
    Q_OBJECT
public:
    // Most points "点数" gives a new curve.
    static constexpr int maxPointCount = 10000;

    explicit GvCadItem94_graph(int type);
    // The graph type as decimal text; an empty text or one that is no
    // number gives type 0.
    explicit GvCadItem94_graph(QString type);
    // The frame, names, grids and curve of the record; x limits from its
    // first and last point, y limits from the record when yMin < yMax, else
    // from the points by the margin rule. A record without points gives the
    // frame with the default limits and no curve.
    explicit GvCadItem94_graph(gv::GvGraphdata data);

    // The curve's values become the points and the curve their mapping;
    // the caller runs make().
    void setValueLine(const QList<QPointF>& values);
    // The same after the margin rule or the tight rule set the limits.
    void setValueLine_autoMinMax(const QList<QPointF>& values);
    void setValueLine_autoMinMax_tiny(const QList<QPointF>& values);
    // The curve in graph coordinates, read from where it stands in the
    // frame; its smooth-curve points when "样条曲线" is set.
    QList<QPointF> getValueLine() const;
    // The trapezoid integral of getValueLine(); 0 below two points.
    double integration() const;
    gv::GvGraphdata getData() const;

    // Frame and curve: the curve first, then the frame (four segments when
    // segmented, else a rectangle). Unless segmented, the curve's segments
    // join the edges and the curve becomes the curve path.
    QPainterPath makePath(const QList<QPointF>& frame, const QList<QPointF>& points, bool segmented);

    // The base build, then the integral into "积分".
    void make() override;
    void propertyChanged(QString name) override;

protected:
    QPainterPath makePath(const QList<QPointF>& frame, const QList<QList<QPointF>>& curves,
                          bool segmented) override;
    // A dragged curve point moves alone; its value follows.
    void dragCurvePoint(int i, QPointF point, bool complete) override;
    void makeInitialCurve() override;
    bool hasCurveToRead() const override;

private:
    // "点数" points spread over the x range at mid height.
    void makeIniVNode();
};
