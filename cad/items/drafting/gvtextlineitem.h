#pragma once
// What the line-of-text items share (the text fitted between two nodes and
// the text at one node): the text and its underline from the sheet, the
// record's vertical shift, completion, output, edits that remake the text
// and the grips at the nodes.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvTextLineItem : public GvCadItem
{
    Q_OBJECT
public:
    // Sets the member only; make() takes the text from "文本" again.
    void setText(QString text);
    void setVPosition(double v);

    bool drawComplete() override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;

    // Grips 10 device pixels wide at any zoom on node 0 and, smaller, on
    // node 1.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString text;
    double vPosition = 0.0;   // extra upward shift, in text heights
    bool underline = true;    // the outline underlines the text

protected:
    explicit GvTextLineItem(QString text = QString());
};
