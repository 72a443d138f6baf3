#pragma once
// A line of text fitted between two nodes on a horizontal line: the text is
// as wide as the nodes are apart and stands on the line through them.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem0_Text : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem0_Text();
    explicit GvCadItem0_Text(QString text);
    GvCadItem0_Text(QString text, QPointF first, QPointF second);

    // Sets the member only; make() takes the text from "文本" again.
    void setText(QString text);
    void setVPosition(double v);
    // Moves both nodes down by d times the width of the placed text.
    void moveDown(double d);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString text;
    double vPosition = 0.0;   // extra upward shift, in text heights
    bool underline = true;    // outline is the line between the nodes

private:
    void init();
    void setTextItem(QGraphicsTextItem* item, QPointF p0, QPointF p1);
};
