/*
 * Shows a slip surface as stored primitives plus one title label. SetTitle() and setBarShow() only
 * write the sheet and the anchor; make() then reads the sheet and builds the label, the underline
 * and linePaths, so callers must run it afterwards. exportWmf() writes what the last make() left
 * and pairs linePaths with the primitives' colours and widths by index. During a drag the label
 * moves ahead of the stored anchor.
 */
#include "gvcaditem54_slopeslide.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

GV_REGISTER_CAD_ITEM(54, new GvCadItem54_SlopeSlide());

namespace {

// These four keys must match the row names in makeProperty(), where they are written out again as
// literals.
const QString kUnderline = QString::fromUtf8("下划线");
const QString kBars = QString::fromUtf8("绘制分条线");
const QString kTitle = QString::fromUtf8("滑面标题");
const QString kShown = QString::fromUtf8("滑面标题显示");

} // namespace

GvCadItem54_SlopeSlide::GvCadItem54_SlopeSlide()
{
    itemType = 54;
    itemName = QString::fromUtf8("slope滑块");
    setZValue(-0.1);   // beneath the other items
    vPosition = 0;
    minNodes = 1;
    maxNodes = 1;
    textFollowsColor = false;
    underline = true;
    hAlign = 0;
    // Comes after the members are set, because the sheet takes its first underline value from
    // them.
    makeProperty();
}

// The sheet is written without signals, so no rebuild starts halfway through. For example,
// "k1,0g,u'=0,Fs=1.25" is stored whole, and with `shorten` it is shown as "Fs=1.25".
void GvCadItem54_SlopeSlide::SetTitle(QString title, QPointF anchor, bool shorten)
{
    texts = QStringList{title};
    nodes = {anchor};
    props->setPropertyValue_noSignal(kTitle, title);
    QString shown = title;
    if (shorten) {
        // The comma belongs to the pattern, so a title of a single field stays whole: "Fs=1.25,"
        // does not occur in "Fs=1.25".
        const QString job = title.section(QLatin1Char(','), 0, 0) + QLatin1Char(',');
        for (const QString& part : {job, QStringLiteral("0g,"), QStringLiteral("u'=0,"),
                                    QString::fromUtf8("无渗流,"), QString::fromUtf8("无降雨,")})
            shown.remove(part);
    }
    props->setPropertyValue_noSignal(kShown, shown);
}

void GvCadItem54_SlopeSlide::setBarShow(bool show)
{
    props->setPropertyValue_noSignal(kBars, show);
}

bool GvCadItem54_SlopeSlide::stream_read(QDataStream* s)
{
    if (!GvCadItem33_Compound::stream_read(s))
        return false;
    // Records written before the title lived in the sheet.
    if (props->GetValue(kTitle).toString().isEmpty() && !texts.isEmpty()) {
        // The whole sheet is rebuilt so that both title rows exist before they are filled. Colour,
        // underline and text height come from the members, and the slice lines are switched on
        // again.
        makeProperty();
        props->setPropertyValue_noSignal(kTitle, texts.first());
        props->setPropertyValue_noSignal(kShown, texts.first());
    }
    return true;
}

// make() adds the title's label after clearing the old ones, so it is the last in the list.
QGraphicsTextItem* GvCadItem54_SlopeSlide::titleLabel() const
{
    return nodes.isEmpty() || textItems.isEmpty() ? nullptr : textItems.last();
}

// Gives the same answer for every index above 0, which make() relies on. A sheet without the
// switch counts as switched on.
bool GvCadItem54_SlopeSlide::drawn(int i) const
{
    return i == 0 || props->GetValue(kBars, true).toBool();
}

void GvCadItem54_SlopeSlide::make()
{
    // 1. Every label hidden, also when no anchor is left to park them at.
    for (QGraphicsTextItem* label : std::as_const(textItems))
        label->hide();
    clearTextItems();
    QPainterPath own;

    // 2. The title at the anchor, underlined at 88 % of its height.
    if (!nodes.isEmpty()) {
        addTextItems(1);
        QGraphicsTextItem* label = titleLabel();
        label->setDefaultTextColor(textColor);
        placeTextItem(label, nodes.first(), props->GetValue(kShown).toString(), textHeight, 0, 0,
                      hAlign);
        // The member is the fallback for a missing row and then follows the sheet.
        underline = props->GetValue(kUnderline, underline).toBool();
        if (underline) {
            const QLineF b = gvitem::labelBaseLine(label);
            own.moveTo(b.p1());
            own.lineTo(b.p2());
        }
    }

    // 3. The slip curve, and the slice lines when they are shown.
    linePaths.clear();
    const int n = primitiveCount();
    // The loop stops at the first primitive not drawn instead of skipping it, so linePaths has no
    // gaps and its index i is primitive i. With five primitives and the slice lines off it holds
    // just the slip curve.
    for (int i = 0; i < n && drawn(i); ++i) {
        const QPainterPath p = makePath(linePoints.at(i), lineKinds.at(i));
        linePaths.append(p);
        own.addPath(p);
    }

    path = own;
    setPath(own);
}

// Goes straight to GvCadItem, past the compound item's level.
void GvCadItem54_SlopeSlide::dump(QStringList& lines)
{
    GvCadItem::dump(lines);
}

void GvCadItem54_SlopeSlide::draging(int node, QPointF point)
{
    QGraphicsTextItem* label = titleLabel();
    if (node < 0 || node >= nodes.size() || !label)
        return;
    // Only the label moves here; the node keeps its old position until the drag completes, so an
    // abandoned drag has a place to return to.
    placeTextItem(label, point, props->GetValue(kShown).toString(), textHeight, 0, 0, hAlign);
    gvitem::anchorDragPreview(*this, nodes.at(node), point, label);
}

void GvCadItem54_SlopeSlide::dragComplete(int node, QPointF point)
{
    // An abandoned drag puts the title back.
    gvitem::dragFinishAndRestore(*this, node, point);
}

void GvCadItem54_SlopeSlide::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    // This path already holds the underline and the drawn primitives, in the item colour; the loop
    // below writes the primitives over it in their own colours and widths.
    wmf->AddPath(path, color, double(lineWidth), 3);
    if (QGraphicsTextItem* label = titleLabel())
        wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()), textColor, 0);
    // linePaths is shorter than the primitive list when the slice lines are off, so the smaller
    // count keeps both indexes valid.
    const int n = int(std::min<qsizetype>(linePaths.size(), primitiveCount()));
    for (int i = 0; i < n; ++i)
        wmf->AddPath(linePaths.at(i), lineColors.at(i), double(lineWidths.at(i)), 3);
}

void GvCadItem54_SlopeSlide::propertyChanged(QString name)
{
    // These rows change what make() builds; other rows are left to the base class.
    if (name == kUnderline || name == kShown || name == kBars)
        make();
    else
        GvCadItem::propertyChanged(name);
    update();
}

void GvCadItem54_SlopeSlide::makeProperty()
{
    // stream_read() can call this on a filled sheet, so the old rows go first.
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("下划线", underline, PropertyData::CheckProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("绘制分条线", true, PropertyData::CheckProperty);
    add("滑面标题", QString(), PropertyData::TextProperty, false);
    add("滑面标题显示", QString(), PropertyData::TextProperty);
}
