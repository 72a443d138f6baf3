#pragma once
// How a result value varies along a section: the section polyline and,
// over every segment, a trapezoid whose sides stand across the segment,
// as long as the values at its ends times the drawing ratio; the largest
// and the smallest value are written at the ends of their ordinates. The
// internal-force diagram is built on it.
#include "gvcad2d_export.h"
#include "gvresultitem.h"

#include <QList>
#include <QPointF>
#include <QString>

class GVCAD2D_EXPORT GvCadItem36_SectionValues : public GvResultItem
{
    Q_OBJECT
public:
    explicit GvCadItem36_SectionValues(QGraphicsView* view = nullptr);

    // Replaces the points (scene coordinates) and their values; make()
    // is the caller's.
    void set(QList<QPointF> points, QList<double> values);
    QList<double> getValues() const { return values; }
    // "绘制比例", without a change signal; 0 lets the next make() choose it.
    void setSymbolRatio(double ratio);
    double getSymbolRatio() const;
    // The sheet entry of node i's value: "v_<i>=".
    virtual QString varName(int i);

    // The base record, then the values.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    // Drawn node by node, each new node with the value entry 100.
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    // The nodes' value entries give their values.
    bool drawComplete() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Steps 1-3 of make(): the drawing ratio, chosen as text height over
    // the largest magnitude while the sheet holds 0 (and then kept there);
    // 0 when there is nothing to draw.
    double diagramRatio();
    // A label at the end of the ordinate of node k's value v, laid along
    // it; `segment` gives the ordinate's direction (its unit normal).
    void addOrdinateLabel(QPointF node, QLineF segment, double v, double ratio, double height,
                          int align);

    QList<double> values;   // one per node
    QString valuePrefix = QStringLiteral("v_");

private:
    // A node's value from its sheet entry where it has one.
    void takeSheetValues();
};
