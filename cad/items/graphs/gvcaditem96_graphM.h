#pragma once
// An XY graph with several curves, each with point markers of its own kind
// and a legend text beside the frame. The curves come from a record or
// AddValueLine and cannot be dragged. In a graph of the water level along a
// channel (type 7) with more than one curve the last curve is the bed:
// drawn with the frame, hatched below, without markers.
#include "gvcad2d_export.h"
#include "gvgraphdata.h"
#include "gvgraphitem.h"

class GVCAD2D_EXPORT GvCadItem96_graphM : public GvGraphItem
{
    Q_OBJECT
public:
    explicit GvCadItem96_graphM(int type);
    // The graph type as decimal text, as for the single-curve graph.
    explicit GvCadItem96_graphM(QString type);
    // The frame, names, grids and curves of the record. Equal y limits are
    // taken from all points; a y range below 0.0001 is widened by 10 either
    // side. The x limits are the first and the last x of the first curve
    // that has points; a missing legend text is empty. A record without
    // points gives the frame with the default limits and no curve.
    explicit GvCadItem96_graphM(gv::GvGraphdataM data);

    // Appends a curve with an empty legend text; the caller runs make().
    void AddValueLine(const QList<QPointF>& values);
    // Curve i in graph coordinates (smooth-curve points when "样条曲线" is
    // set); empty for an index out of range.
    QList<QPointF> getValueLine(int i) const;
    // The record of curve i; the legend text is not carried.
    gv::GvGraphdata getData(int i) const;
    QStringList getCurveNames() const;

    QPainterPath makePath(const QList<QPointF>& frame, const QList<QList<QPointF>>& curves,
                          bool segmented) override;
    void propertyChanged(QString name) override;

protected:
    // A marker of kind i and a text per curve, down from the top-right
    // corner, one text height apart.
    void addLegend(double h) override;
    bool hasCurveToRead() const override;
};
