#pragma once
// The hydrodynamic water pressure of an earthquake on the wet face of a
// structure, drawn as a polyline from the water surface down: the unit
// pressure diagram along the face with the water-level mark, and in the
// load set a dynamic segment load of the seismic acceleration, the
// reduction factor and the partial factor. Drawing or moving a node puts
// the water level back at the top of the face.
#include "gvcad2d_export.h"
#include "gvcaditem18_boundseeph.h"

#include <QHash>
#include <QLineF>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem62_waterDynamicLoad : public GvCadItem18_BoundSeepH
{
    Q_OBJECT
public:
    explicit GvCadItem62_waterDynamicLoad(QGraphicsView* view = nullptr);

    // The face in pieces (scene coordinates) with the unit pressure at
    // both ends (kPa, without seismic acceleration, reduction and partial
    // factor), as the last rebuild drew them.
    const QList<QLineF>& getPressureSegments() const { return pressureSegments; }
    const QList<double>& getStartPressures() const { return startPressures; }
    const QList<double>& getEndPressures() const { return endPressures; }

    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    // A node grip previews the diagram; the mark's grip a line from the
    // mark to the pointer.
    void draging(int grip, QPointF point) override;
    // A node moves and the level goes to the top of the face; the mark's
    // grip moves the mark sideways only.
    void dragComplete(int grip, QPointF point) override;
    // A number no liquid can have (a negative unit weight, no number) is
    // refused and the one before kept.
    void propertyChanged(QString name) override;
    // Type 13, dynamic: nothing when the reduction factor is 0, nothing
    // with a message when the face stands in no water (no pressure); such
    // a number of the sheet refuses the load.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The pressure diagram of the scene points (refills the piece lists).
    QPainterPath makePath(const QList<QPointF>& points) override;

protected:
    // The level to the highest node, in the sheet without a change signal.
    void updateHw();
    // Shared by the loads drawn with a water mark: a node grip moves the
    // node, the mark's grip only the mark's offset; the level follows the
    // top of the face in both cases.
    void finishMarkedDrag(int grip, QPointF point);
    // A name for messages: the display name and the "名称".
    QString messageName() const;

    QList<QLineF> pressureSegments;
    QList<double> startPressures;
    QList<double> endPressures;
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
};
