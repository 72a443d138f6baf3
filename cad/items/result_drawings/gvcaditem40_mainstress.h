#pragma once
// The principal stresses of a stress state: at each point a symbol along
// the first principal direction and one across it for the second, each as
// long as its stress scaled so that the largest magnitude gets the arrow
// length of the sheet. Tension shows as a double arrow with its heads
// pointing outward, compression with its heads pointing inward; either
// kind can be hidden.
#include "gvcad2d_export.h"
#include "gvresultitem.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>

class GVCAD2D_EXPORT GvCadItem40_mainStress : public GvResultItem
{
    Q_OBJECT
public:
    GvCadItem40_mainStress();

    // Adds a point (scene coordinates) with its first and second principal
    // stress (compression positive) and the first one's direction in
    // degrees, anticlockwise from x with y up; a point whose two stresses
    // are 0 is not added.
    void addStress(QPointF point, double s1, double s2, double angle);
    // "绘制拉应力" and "绘制压应力", without a change signal.
    void setDrawTension(bool on);
    void setDrawCompression(bool on);
    double getLargest() const { return largest; }

    // The symbol of size c at p along the unit direction (cos, sin): a
    // shaft of length |c| with a head at each end, pointing outward
    // (tension) or inward (compression).
    static void addTensionSymbol(QPainterPath& path, QPointF p, double c, double cos, double sin);
    static void addCompressionSymbol(QPainterPath& path, QPointF p, double c, double cos, double sin);

    // Tail first (first and second stresses, angles, largest magnitude),
    // then the base record with the points.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void dump(QStringList& lines) override;
    void drawing(QPointF& mouse) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double largest = -1e30;
    QList<double> first;
    QList<double> second;
    QList<double> angles;   // degrees
};
