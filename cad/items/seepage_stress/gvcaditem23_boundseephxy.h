#pragma once
// A head boundary with a head at each node (m, the sheet entries
// "H_<i>="), linear between them along the line: the distributed-load item
// with another value name and sheet. It is seepage input only and hands
// the load set nothing.
#include "gvcad2d_export.h"
#include "gvcaditem21_loadq.h"

class GVCAD2D_EXPORT GvCadItem23_BoundSeepHxy : public GvCadItem21_Loadq
{
    Q_OBJECT
public:
    explicit GvCadItem23_BoundSeepHxy(QGraphicsView* view = nullptr);

    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
};
