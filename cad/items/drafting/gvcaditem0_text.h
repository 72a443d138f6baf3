#pragma once
// A line of text fitted between two nodes on a horizontal line: the text is
// as wide as the nodes are apart and stands on the line through them.
#include "gvcad2d_export.h"
#include "gvtextlineitem.h"

class GVCAD2D_EXPORT GvCadItem0_Text : public GvTextLineItem
{
    Q_OBJECT
public:
    GvCadItem0_Text();
    explicit GvCadItem0_Text(QString text);
    GvCadItem0_Text(QString text, QPointF first, QPointF second);

    // Moves both nodes down by d times the width of the placed text.
    void moveDown(double d);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void makeProperty() override;

private:
    void init();
    void setTextItem(QGraphicsTextItem* item, QPointF p0, QPointF p1);
};
