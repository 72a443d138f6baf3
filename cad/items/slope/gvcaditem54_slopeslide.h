#pragma once
// A slip surface as the slope analysis shows it: the slip curve (primitive
// 0), the slice lines after it, and one title with the safety factor and
// the case data at a single anchor node that the user can drag. It keeps
// the compound item's primitives, record and painting; the title is the
// sheet's "滑面标题显示", and the slice lines can be switched off.
#include "gvcad2d_export.h"
#include "gvcaditem33_compound.h"

class GVCAD2D_EXPORT GvCadItem54_SlopeSlide : public GvCadItem33_Compound
{
    Q_OBJECT
public:
    GvCadItem54_SlopeSlide();

    // Stores the title (also as "滑面标题") and its anchor, a scene point,
    // as the only node. With `shorten` the title shown leaves out its first
    // field and the fields "0g", "u'=0", "无渗流" and "无降雨".
    void SetTitle(QString title, QPointF anchor, bool shorten);
    // "绘制分条线": all primitives, or the slip curve alone; takes effect at
    // the next make().
    void setBarShow(bool show);

    // The compound record; a record whose sheet has no title takes the
    // stored text as its title.
    bool stream_read(QDataStream* s) override;
    void make() override;
    void dump(QStringList& lines) override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

private:
    // The label of the title, null without anchor.
    QGraphicsTextItem* titleLabel() const;
    // Whether primitive i is drawn.
    bool drawn(int i) const;
};
