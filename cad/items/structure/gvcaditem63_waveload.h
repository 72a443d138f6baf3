#pragma once
// The wind-wave pressure on the vertical face of a structure, drawn as a
// line of two points along the face between the still water and the bed
// (either way): the wave elements from the wind in the sheet, the pressure
// diagram beside the face with the water-level mark, and in the load set
// a static segment load of type 12. The diagram's direction follows the
// direction the line was drawn in.
#include "gvcad2d_export.h"
#include "gvcaditem62_waterdynamicload.h"

class GVCAD2D_EXPORT GvCadItem63_waveLoad : public GvCadItem62_waterDynamicLoad
{
    Q_OBJECT
public:
    explicit GvCadItem63_waveLoad(QGraphicsView* view = nullptr);

    // The mark's grip previews the level line from the mark to the pointer.
    void draging(int grip, QPointF point) override;
    // A number that has no wave (wind, fetch or its depth not above 0, a
    // negative unit weight, no number) is refused and the one before kept.
    void propertyChanged(QString name) override;
    // Type 12, static. A face in less than 0.1 m of water gives an empty
    // load; such a number, a frequency without a table row or a wave
    // without a length gives none and refuses the load, with a message.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
    // The face, the wave elements into the read-only group and the
    // pressure diagram (refills the piece lists).
    QPainterPath makePath(const QList<QPointF>& points) override;
};
