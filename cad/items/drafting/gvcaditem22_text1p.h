#pragma once
// A line of text of a given height at one node, beginning, centred on or
// ending at it.
#include "gvcad2d_export.h"
#include "gvtextlineitem.h"

class GVCAD2D_EXPORT GvCadItem22_Text1p : public GvTextLineItem
{
    Q_OBJECT
public:
    GvCadItem22_Text1p();
    explicit GvCadItem22_Text1p(QString text);
    GvCadItem22_Text1p(QString text, QPointF position);

    // 0 begins, 1 centred, 2 ends at the node; rebuilds.
    void setHAlign(int align);
    // Moves the node down by d times the height of the placed text.
    void moveDown(double d);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void makeProperty() override;

    int hAlign = 0;   // vPosition is kept in the record; placement ignores it

private:
    void init();
    void placeAt(QPointF anchor);
    QLineF baseLine() const;
};
