#pragma once
// A polyline that sets the element size of the mesh along it.
#include "gvcad2d_export.h"
#include "gvcaditem4_pline.h"

class GVCAD2D_EXPORT GvCadItem17_MeshLine : public GvCadItem4_PLine
{
    Q_OBJECT
public:
    explicit GvCadItem17_MeshLine(QGraphicsView* view = nullptr);
    void makeProperty() override;
};
