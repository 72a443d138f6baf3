/*
 * Draws a polyline with a level mark at head H, placed at scene y = -H because y runs down the
 * screen. The property sheet holds head and name; make() reads H from it and rebuilds edges,
 * paths, label, grips and snap points, so nodes, sheet and symbolOffset must be up to date before
 * it runs. An accepted drawing or drag ends in make(), while previews leave the item's data alone.
 * The mark's path is kept apart from the line's for painting and export.
 */
#include "gvcaditem18_boundseeph.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>

GV_REGISTER_CAD_ITEM(18, new GvCadItem18_BoundSeepH(text.toDouble(), nullptr));

namespace {

// Both keys must match the entries added in makeProperty(), or getHw() and propertyChanged() would
// miss the user's edits.
const QString kHead = QString::fromUtf8("水位H(m)");
const QString kName = QString::fromUtf8("名称");

} // namespace

GvCadItem18_BoundSeepH::GvCadItem18_BoundSeepH(double h, QGraphicsView* view) : GvCadItem(view)
{
    H = h;
    itemType = 18;
    setItemName(QString::fromUtf8("渗流边界:水头"));
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(Qt::blue);
    spareColor = color;
    symbolOffset = 7 * textHeight;
    addTextItems(1);
    lineWidth = 2;
    // Comes last because the sheet takes its caption and first head from itemName and H.
    makeProperty();
}

QPainterPath GvCadItem18_BoundSeepH::makePath_symbol(QPointF p, QPointF d, double s)
{
    return path_levelMark(p, d, s, true);
}

double GvCadItem18_BoundSeepH::getHw()
{
    // The sheet overrides the field, so a head set only in H is lost at the next make().
    H = props->GetValue(kHead, H).toDouble();
    return H;
}

QString GvCadItem18_BoundSeepH::getHName() const
{
    return props->GetValue(kName, QString()).toString();
}

// ---------------------------------------------------------------- record

void GvCadItem18_BoundSeepH::stream_save(QDataStream* s) const
{
    // The base record goes first and the offset after it; stream_read() relies on this order.
    GvCadItem::stream_save(s);
    *s << symbolOffset;
}

bool GvCadItem18_BoundSeepH::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    return readInRange(s, symbolOffset, QStringLiteral("mark offset"));
}

// ---------------------------------------------------------------- rebuild

void GvCadItem18_BoundSeepH::make()
{
    // 1. Edges.
    edges = gvoutline::edgesOf(nodes, false);
    // 2. The level point of the sheet's head.
    getHw();
    const double h = textHeight;
    const bool marked = !nodes.isEmpty() && gvseepbound::drawable(H);
    const QPointF P = marked ? gvseepbound::levelPoint(nodes, H) : QPointF();
    // A positive offset puts the mark left of the level point: with P.x 30, offset 14 and H 12.5,
    // D is (16, -12.5).
    const QPointF D(P.x() - symbolOffset, -H);
    // 3. Grips: the nodes, then the mark's handle.
    dragNodes = nodes;
    // Appended last, so the handle's grip index equals nodes.size(), which draging() and
    // dragComplete() test for.
    if (marked)
        dragNodes << D;
    // 4. The line, then leader and mark.
    path = makePath(nodes);
    symbolPath = marked ? makePath_symbol(P, D, 0.75 * h) : QPainterPath();
    // The item's shape takes in the mark as well, while path keeps the line alone.
    QPainterPath shape = path;
    shape.addPath(symbolPath);
    setPath(shape);
    // 5. Head and name beside the mark.
    if (textItems.isEmpty())
        addTextItems(1);
    QGraphicsTextItem* label = textItems.first();
    // Without a mark the label is hidden, not removed, so the next make() can use it again.
    label->setVisible(marked);
    if (marked)
        placeTextItem(label, QPointF(D.x() + 0.5 * h, -H),
                      gvseepbound::levelLabel(QString::number(H, 'f', 2), getHName()), h, 0, 0, 0);
    // 6. Snap points: the nodes and the level point.
    snapNodes = nodes;
    if (marked)
        snapNodes << P;
    snapNodesChanged();
    update();
}

QPainterPath GvCadItem18_BoundSeepH::makePath(const QList<QPointF>& points)
{
    return path_polyline(points, false);
}

void GvCadItem18_BoundSeepH::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem18_BoundSeepH::Drawing_AddNode(double x, double y)
{
    const bool full = gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
    // Nodes already placed can be snapped to before make() fills the list.
    snapNodes = nodes;
    return full;
}

bool GvCadItem18_BoundSeepH::drawComplete()
{
    if (nodes.size() < minNodes)
        return false;
    // Must precede make(), which places the mark by this offset.
    symbolOffset = gvseepbound::markOffset(nodes, textHeight, symbolOffset);
    previewing = false;
    make();
    return true;
}

// ---------------------------------------------------------------- editing

void GvCadItem18_BoundSeepH::draging(int grip, QPointF point)
{
    const int n = int(nodes.size());
    if (grip >= 0 && grip < n) {
        gvitem::dragPreview(*this, grip, point, gvslope::openPath);
        return;
    }
    if (grip != n || n == 0)
        return;
    // The mark follows the pointer; its leader starts where the pointer's
    // level meets the line.
    const QPointF P = gvseepbound::levelPoint(nodes, -point.y());
    // Only the preview changes here; head and offset wait for dragComplete().
    previewPath = makePath_symbol(P, point, 0.75 * textHeight);
    previewing = true;
    update();
}

void GvCadItem18_BoundSeepH::dragComplete(int grip, QPointF point)
{
    previewing = false;
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip > n || n == 0)
        return;
    if (grip < n) {
        nodes[grip] = point;
    } else {
        // The handle sets the head to the elevation where it was dropped.
        H = -point.y();
        // Stored before make(), which reads the head back from the sheet and would otherwise
        // restore the old one.
        props->setPropertyValue_noSignal(kHead, H);
        const QPointF P = gvseepbound::levelPoint(nodes, H);
        // The reverse of D in make(): dropped at x 16 with the level point at x 30, the offset is
        // 14 and the mark stays where it was dropped.
        symbolOffset = P.x() - point.x();
        emit sig_itemProperty(props);
    }
    make();
}

QList<QPointF>* GvCadItem18_BoundSeepH::GetSnapNodes()
{
    return &snapNodes;
}

QList<QPointF>* GvCadItem18_BoundSeepH::GetDragNodes()
{
    return &dragNodes;
}

void GvCadItem18_BoundSeepH::propertyChanged(QString name)
{
    // Head and name show in the mark and its label, so either needs a full rebuild; other entries
    // are left to the base.
    if (name == kHead || name == kName) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

// ---------------------------------------------------------------- output

void GvCadItem18_BoundSeepH::exportWmf(GvWmf* wmf)
{
    gvseepbound::exportMarks(*this, wmf, symbolPath);
}

QList<QString> GvCadItem18_BoundSeepH::GetAutoCadCommands()
{
    return gvseepbound::markCommands(*this, symbolPath);
}

void GvCadItem18_BoundSeepH::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("水位H(m)", H, PropertyData::RealProperty);
}

void GvCadItem18_BoundSeepH::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // Comes after the base's painting, so the marks lie on top.
    gvseepbound::paintMarks(*this, painter, symbolPath, dragNodes, 0);
}
