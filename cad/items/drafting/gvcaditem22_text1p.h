#pragma once
// A line of text of a given height at one node, beginning, centred on or
// ending at it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem22_Text1p : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem22_Text1p();
    explicit GvCadItem22_Text1p(QString text);
    GvCadItem22_Text1p(QString text, QPointF position);

    // Sets the member only; make() takes the text from "文本" again.
    void setText(QString text);
    void setVPosition(double v);
    // 0 begins, 1 centred, 2 ends at the node; rebuilds.
    void setHAlign(int align);
    // Moves the node down by d times the height of the placed text.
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
    double vPosition = 0.0;   // kept in the record; placement ignores it
    int hAlign = 0;
    bool underline = true;    // outline is the text's base line

private:
    void init();
    void placeAt(QPointF anchor);
    QLineF baseLine() const;
};
