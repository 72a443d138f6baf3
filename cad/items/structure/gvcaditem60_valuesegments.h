#pragma once
// Values at the two ends of independent straight segments (nodes 2k and
// 2k+1 end segment k, one value per node), drawn as value trapezoids beside
// the segments with labels at the largest, the smallest and the peak
// values. The stability report draws the foundation stress with it; the
// seepage load is the same item drawn as a distributed load.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QLineF>

class GVCAD2D_EXPORT GvCadItem60_valueSegments : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem60_valueSegments(QGraphicsView* view = nullptr);

    // "绘制比例"; 0 lets the next rebuild choose it.
    double getSymbolRatio() const;
    Q_INVOKABLE void setSymbolRatio(double ratio);

    // Appends the segment (x, ySign·y of each end) with its two values;
    // nothing when both values are exactly 0. ySign 1 takes scene points,
    // -1 points with y up. A value or coordinate that is no finite number
    // is refused with a message: nothing is added. True when added.
    bool addSeg(QLineF line, double startValue, double endValue, int ySign);
    // The same for the first two points and values of the lists.
    bool addSeg(QList<QPointF> ends, QList<double> values, int ySign);
    // The same, the segment put in front of all others.
    bool addSeg1(QList<QPointF> ends, QList<double> values, int ySign);
    // addSeg of each line with its values; all refused, with a message,
    // when any of them is no finite number.
    Q_INVOKABLE bool addSegs(QList<QLineF> lines, QList<double> startValues, QList<double> endValues,
                             int ySign);
    // The value of every node, in node order.
    QList<double> getValues() const;

    // Record: the base record, then the values.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    // A drawn node gets the value 0.
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

protected:
    bool loadStyle = false;   // load arrows instead of trapezoids
    QList<double> values;     // one per node; a missing one reads as 0

private:
    void placeLabels(double scale, double h);
    // True, with a message, when an end or a value is no finite number.
    bool refusesSegments(const QList<QPointF>& ends, const QList<double>& values) const;
};
