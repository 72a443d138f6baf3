/*
 * Keeps a list of points and a parallel list of texts, with one text item shown per pair. set()
 * and set_1() fill the lists and call make(), which pairs them by index, places the labels and
 * builds the picking path from their boxes. In make() each text passes through the virtual
 * shownText(), so a subclass can change what is displayed while the stored text stays as given.
 * Dragging works on the label with the same index as the point.
 */
#include "gvcaditem34_textgroup.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QPolygonF>

#include <algorithm>

GV_REGISTER_CAD_ITEM(34, new GvCadItem34_TextGroup(text));

namespace {

const QString kName = QString::fromUtf8("名称");

} // namespace

GvCadItem34_TextGroup::GvCadItem34_TextGroup(QString name) : GvResultItem(nullptr)
{
    itemType = 34;
    itemName = QString::fromUtf8("文字组");
    minNodes = 1;
    maxNodes = 1000000;
    textFollowsColor = false;
    hAlign = 0;
    // The name is set after makeProperty(), which creates its entry. Called from this constructor,
    // makeProperty() runs this class's version even while a subclass is being built.
    makeProperty();
    setNameInProperty(name);
}

void GvCadItem34_TextGroup::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QStringLiteral("0"), PropertyData::LayerProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("名称", QString(), PropertyData::TextProperty);
}

QString GvCadItem34_TextGroup::getName() const
{
    return props->GetValue(kName, QString()).toString();
}

void GvCadItem34_TextGroup::set(QList<QPointF> points, QList<QString> newTexts)
{
    nodes = points;
    texts = newTexts;
    make();
}

void GvCadItem34_TextGroup::set_1(QList<QPointF> points, QList<QString> newTexts)
{
    // Model y points up and scene y down: (2, 5) is stored as (2, -5). The points are appended but
    // the texts replaced, so text i meets its own point only if nodes was empty before.
    for (const QPointF& p : std::as_const(points))
        nodes << QPointF(p.x(), -p.y());
    texts = newTexts;
    make();
}

void GvCadItem34_TextGroup::addText(QPointF point, QString text)
{
    nodes << point;
    texts << text;
    addTextItems(1);
    // The new label is the last of the pool; it shows the text as given.
    QGraphicsTextItem* label = textItems.last();
    placeTextItem(label, point, text, textHeight, 0, 0, hAlign);
    snapNodesChanged();
}

QString GvCadItem34_TextGroup::shownText(const QString& stored) const
{
    return stored;
}

// ---------------------------------------------------------------- record

void GvCadItem34_TextGroup::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvtail::texts(*s, texts);
}

bool GvCadItem34_TextGroup::stream_read(QDataStream* s)
{
    // Read into a local list first, so a refused record leaves the texts as they were.
    QStringList read;
    if (!readRecord(s, TailOrder::AfterBase, [&](GvTailReader& in) { return in.texts(read); }))
        return false;
    texts = read;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem34_TextGroup::make()
{
    // 1. A label per text.
    const int n = int(std::min(texts.size(), nodes.size()));
    // The pool only grows here: going from 5 texts to 3 keeps labels 3 and 4, which the loop below
    // hides.
    if (textItems.size() < n)
        addTextItems(n - int(textItems.size()));
    // 2.-3. Every text at its point; picked by the labels' boxes, while the
    // drawn path stays empty.
    QPainterPath boxes;
    for (int i = 0; i < textItems.size(); ++i) {
        QGraphicsTextItem* label = textItems.at(i);
        if (i >= n) {
            label->hide();
            continue;
        }
        label->show();
        placeTextItem(label, nodes[i], shownText(texts[i]), textHeight, 0, 0, hAlign);
        // The mapped box is a polygon of four corners; closing the subpath adds its fourth side.
        boxes.addPolygon(label->mapToScene(label->boundingRect()));
        boxes.closeSubpath();
    }
    path = QPainterPath();
    setPath(boxes);
    snapNodesChanged();
}

void GvCadItem34_TextGroup::drawing(QPointF&) {}

void GvCadItem34_TextGroup::draging(int node, QPointF point)
{
    // Points can outnumber labels, as make() creates labels only for complete pairs.
    if (node < 0 || node >= nodes.size() || node >= textItems.size())
        return;
    const QLineF underline = gvitem::labelBaseLine(textItems.at(node)).translated(point - nodes[node]);
    previewPath = QPainterPath();
    previewPath.moveTo(nodes[node]);
    previewPath.lineTo(point);
    previewPath.moveTo(underline.p1());
    previewPath.lineTo(underline.p2());
    previewing = true;
    update();
}

void GvCadItem34_TextGroup::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvCadItem34_TextGroup::propertyChanged(QString name)
{
    // This entry exists only in the sheet of the number group, which inherits this handler.
    gvitem::remakeTextOnEdit(*this, name, {QString::fromUtf8("数值精度")});
}

void GvCadItem34_TextGroup::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                  QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    paintGripsWhenSelected(painter, nodes);
}
