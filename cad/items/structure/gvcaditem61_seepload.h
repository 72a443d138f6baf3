#pragma once
// Seepage pressure on the faces of a structure: values on segments drawn
// as a distributed load, handed to the load set as uplift pressure.
#include "gvcad2d_export.h"
#include "gvcaditem60_valuesegments.h"

#include <QHash>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem61_SeepLoad : public GvCadItem60_valueSegments
{
    Q_OBJECT
public:
    explicit GvCadItem61_SeepLoad(QGraphicsView* view = nullptr);

    // One segment load of type 10 (uplift pressure), static: the node
    // values times "分项系数" normal to each segment; also when empty. A
    // factor or width that is no number gives nothing and refuses the load.
    void makeBcLoad(GvBcLoad* load) override;
    void make() override;
    // A factor or width that is no number is refused and the one before kept.
    void propertyChanged(QString name) override;
    void makeProperty() override;

private:
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
};
