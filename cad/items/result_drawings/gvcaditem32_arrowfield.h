#pragma once
// A vector field drawn as arrows: one arrow per point, all scaled so that
// the largest vector gets the arrow length of the sheet, each coloured by
// its magnitude between the minimum and the maximum colour. Arrows start
// at their points, or end there when the field is set so.
#include "gvcad2d_export.h"
#include "gvresultitem.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class GVCAD2D_EXPORT GvCadItem32_ArrowField : public GvResultItem
{
    Q_OBJECT
public:
    GvCadItem32_ArrowField();

    // Replaces the field: points and components in model coordinates (y
    // up); endAtPoints non-zero puts each arrow's tip on its point. Lists
    // of unequal length are taken up to the shortest.
    Q_INVOKABLE void set(QList<QPointF> points, QList<double> vx, QList<double> vy, int endAtPoints);

    // Components as held (y in scene direction), the magnitudes' range and
    // the flag.
    const QList<double>& getVx() const { return vx; }
    const QList<double>& getVy() const { return vy; }
    double getLargest() const { return largest; }
    double getSmallest() const { return smallest; }
    bool getEndAtPoints() const { return endAtPoints; }
    // Derived by make(): one path per arrow drawn with the index of its
    // point, and the colour of every point.
    const QList<QPainterPath>& getArrowPaths() const { return arrowPaths; }
    const QList<int>& getArrowPoints() const { return arrowPoints; }
    const QList<QColor>& getVectorColours() const { return vectorColours; }

    // Tail first (x and y components, largest and smallest magnitude, the
    // flag), then the base record with the points.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void dump(QStringList& lines) override;
    void drawing(QPointF& mouse) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double arrowLength = 0;   // scene units, from the sheet
    double largest = -1e30;
    double smallest = 1e30;
    QList<double> vx;
    QList<double> vy;         // scene direction, y down
    QColor minColour;
    QColor maxColour;
    QList<QColor> vectorColours;     // per point, derived
    QList<QPainterPath> arrowPaths;  // per arrow drawn, derived
    QList<int> arrowPoints;          // the point of each arrow drawn, derived
    bool endAtPoints = false;
};
