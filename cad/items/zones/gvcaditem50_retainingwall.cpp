#include "gvcaditem50_retainingwall.h"

#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvdoubleinputdialog.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvoutlinetools.h"
#include "gvstream.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

GV_REGISTER_CAD_ITEM(50, new GvCadItem50_RetainingWall(nullptr));

namespace {

const QString kShowDims = QString::fromUtf8("显示尺寸");

// No limit on that side of a drag, scene units.
const double unbounded = 1e20;

// Dimension texts 0 to 8 measure distances; 9 to 11 are elevations, which
// the metafile writes without the dimension text shift.
const int distanceTexts = 9;

QPointF mid(QPointF a, QPointF b)
{
    return (a + b) / 2.0;
}

// One side of the range of a drag: the largest move that way, and the node
// whose coordinate then reaches `target` (-1: no such node).
struct Limit
{
    double move;
    int node = -1;
    double target = 0;
};

double& coordinate(QPointF& p, bool y)
{
    return y ? p.ry() : p.rx();
}

// Moves x (or y) of the group's nodes by d held within lo..hi; when the
// limits cross, hi wins. A move held at a limit puts the nodes that stood
// level with that limit's node exactly on its target, so that a face
// dragged onto its neighbour lines up with it rather than within a rounding.
void shift(QList<QPointF>& n, std::initializer_list<int> group, bool y, double d, Limit lo, Limit hi)
{
    const Limit* held = nullptr;
    if (d < lo.move) {
        d = lo.move;
        held = &lo;
    }
    if (d > hi.move) {
        d = hi.move;
        held = &hi;
    }
    const bool snaps = held && held->node >= 0;
    const double level = snaps ? coordinate(n[held->node], y) : 0.0;
    for (int i : group) {
        double& c = coordinate(n[i], y);
        c = snaps && c == level ? held->target : c + d;
    }
}

void addX(QList<QPointF>& n, std::initializer_list<int> which, double d)
{
    for (int i : which)
        n[i].rx() += d;
}

void addY(QList<QPointF>& n, std::initializer_list<int> which, double d)
{
    for (int i : which)
        n[i].ry() += d;
}

// Puts p on the line a-b at p's own x; an upright line leaves p alone.
void ontoLine(QPointF& p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x();
    if (dx != 0.0)
        p.setY(a.y() + (b.y() - a.y()) * (p.x() - a.x()) / dx);
}

} // namespace

GvCadItem50_RetainingWall::GvCadItem50_RetainingWall(QGraphicsView* view)
    : GvCadItem(view), dims(this)
{
    itemType = 50;
    itemName = QString::fromUtf8("重力式挡土墙");
    minNodes = 2;   // the drawing takes two corners
    maxNodes = 2;
    textHeight = 1.0;
    showDimensions = true;
    editedText = -1;
    makeProperty();
}

bool GvCadItem50_RetainingWall::hasOutline() const
{
    return nodes.size() == outlineCount;
}

// ---------------------------------------------------------------- geometry

QPainterPath GvCadItem50_RetainingWall::makePath(QList<QPointF>& n)
{
    QPainterPath path;
    if (n.isEmpty())
        return path;
    path.addPolygon(QPolygonF(n));
    path.closeSubpath();
    if (n.size() == outlineCount) {
        path.moveTo(n[9]);
        path.lineTo(n[4]);
    }
    return path;
}

QList<QPointF> GvCadItem50_RetainingWall::outlineOf(QPointF a, QPointF b)
{
    // Lower-left corner on screen (x0, yb); X to the right, Y upwards.
    const double x0 = std::min(a.x(), b.x());
    const double yb = std::max(a.y(), b.y());
    const double w = std::abs(b.x() - a.x());
    const double h = std::abs(b.y() - a.y());
    const auto p = [&](double x, double y) { return QPointF(x0 + x, yb - y); };
    return {p(0, 0),          p(0.1 * w, 0),          p(w, 0),
            p(w, 0.12 * h),   p(0.9 * w, 0.12 * h),   p(0.35 * w, 0.8 * h),
            p(0.35 * w, h),   p(0.2 * w, h),          p(0.2 * w, 0.12 * h + 0.1 * w),
            p(0.1 * w, 0.12 * h), p(0, 0.12 * h),     p(0, 0)};
}

QList<QPointF> GvCadItem50_RetainingWall::handlesOf(const QList<QPointF>& n)
{
    if (n.size() != outlineCount)
        return {};
    return {mid(n[0], n[10]), mid(n[1], n[2]), mid(n[2], n[3]), n[4],
            n[5],             mid(n[5], n[6]), mid(n[6], n[7]), mid(n[7], n[8]),
            n[8],             n[9],
            QPointF(n[2].x(), n[7].y() + 0.1 * (n[5].y() - n[1].y()))};
}

void GvCadItem50_RetainingWall::dragNodes(QList<QPointF>& n, const QList<QPointF>& handles, int k,
                                          QPointF pointer)
{
    if (n.size() != outlineCount || k < 0 || k >= handleCount || k >= handles.size())
        return;
    const QPointF h = handles[k];
    const double dx = pointer.x() - h.x();
    const double dy = pointer.y() - h.y();
    const bool X = false;
    const bool Y = true;
    switch (k) {
    case 0:   // toe face, no further than P9
        shift(n, {0, 10, 11}, X, dx, {-unbounded}, {n[9].x() - n[10].x(), 10, n[9].x()});
        break;
    case 1:   // base bottom, never above the heel top
        shift(n, {0, 1, 2, 11}, Y, dy, {-(n[2].y() - n[3].y()), 2, n[3].y()}, {unbounded});
        break;
    case 2:   // heel end: shorter or longer, or raised or lowered by up to the base width
        if (std::abs(dx) > std::abs(dy)) {
            shift(n, {2, 3}, X, dx, {-(n[3].x() - n[4].x()), 3, n[4].x()}, {unbounded});
        } else {
            const double b = n[2].x() - n[0].x();
            shift(n, {2, 3}, Y, dy, {-b}, {b});
        }
        ontoLine(n[4], n[9], n[3]);
        break;
    case 3:   // foot of the back face slides along the heel top
        n[4].setX(std::min(std::max(pointer.x(), n[5].x()), n[3].x()));
        ontoLine(n[4], n[9], n[3]);
        break;
    case 4:   // break of the back face, between crest and heel top
        shift(n, {5}, Y, dy, {-(n[5].y() - n[6].y()), 5, n[6].y()},
              {n[4].y() - n[5].y(), 5, n[4].y()});
        break;
    case 5:   // back face, between the crest front and its foot
        shift(n, {5, 6}, X, dx, {-(n[6].x() - n[7].x()), 6, n[7].x()},
              {n[4].x() - n[5].x(), 5, n[4].x()});
        break;
    case 6: {   // crest, never below the back-face break or the front-face foot
        const double lowest = std::min(n[5].y(), n[8].y());
        shift(n, {6, 7}, Y, dy, {-unbounded}, {lowest - n[6].y(), 6, lowest});
        break;
    }
    case 7:   // front face, between P9 and the crest end
        shift(n, {7, 8}, X, dx, {-(n[8].x() - n[9].x()), 8, n[9].x()},
              {n[6].x() - n[7].x(), 7, n[6].x()});
        break;
    case 8:   // foot of the front face, between crest and P9
        shift(n, {8}, Y, dy, {-(n[8].y() - n[7].y()), 8, n[7].y()},
              {n[9].y() - n[8].y(), 8, n[9].y()});
        break;
    case 9:   // the whole wall
        for (QPointF& p : n)
            p += QPointF(dx, dy);
        break;
    case 10: {   // the whole wall scaled about P9
        const QPointF o = n[9];
        if (h.x() == o.x() || h.y() == o.y())
            break;
        const double fx = std::abs((pointer.x() - o.x()) / (h.x() - o.x()));
        const double fy = std::abs((pointer.y() - o.y()) / (h.y() - o.y()));
        for (QPointF& p : n)
            p = QPointF(o.x() + (p.x() - o.x()) * fx, o.y() + (p.y() - o.y()) * fy);
        break;
    }
    default:
        break;
    }
}

void GvCadItem50_RetainingWall::editNodes(QList<QPointF>& n, int k, double c)
{
    if (n.size() != outlineCount)
        return;
    switch (k) {
    case 0: addX(n, {0, 10, 11}, -c); break;       // toe at the base bottom
    case 1: addX(n, {2, 3, 4}, c); break;          // P1 to P4
    case 2: addX(n, {2, 3}, c); break;             // heel
    case 3: addX(n, {5, 6}, c); break;             // crest width
    case 4: addY(n, {0, 1, 2, 11}, c); break;      // base thickness at the front
    case 5: addY(n, {6, 7}, -c); break;            // crest above the toe
    case 6: addY(n, {8}, -c); break;               // front chamfer height
    case 7: addY(n, {5}, c); break;                // upper back face
    case 8: addX(n, {7, 8}, c); break;             // front chamfer width
    case 9:                                        // elevation of P10
        for (QPointF& p : n)
            p.ry() -= c;
        break;
    case 10: addY(n, {6, 7}, -c); break;           // crest elevation
    case 11: {                                     // heel top elevation
        addY(n, {2, 3}, -c);
        // A P4 on the line P9-P3 stays on it.
        const double run = n[3].x() - n[9].x();
        if (run != 0.0)
            n[4].ry() -= c * (n[4].x() - n[9].x()) / run;
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- record

bool GvCadItem50_RetainingWall::stream_read(QDataStream* s)
{
    // Taken whole or not at all: the wall's operations address P0 to P11 by
    // position, so a record of another node count must not become the wall.
    const QByteArray before = toByteArray();
    bool read = GvCadItem::stream_read(s);
    if (read && !nodes.isEmpty() && nodes.size() != outlineCount) {
        setReadFault(QStringLiteral("a retaining wall has %1 outline nodes, its record holds %2")
                         .arg(outlineCount)
                         .arg(nodes.size()));
        s->setStatus(QDataStream::ReadCorruptData);
        read = false;
    }
    if (!read) {
        const QString fault = readFault();
        GvByteStream back(before);
        GvCadItem::stream_read(&back);
        setReadFault(fault);
    }
    return read;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem50_RetainingWall::applyDimensionSwitch()
{
    showDimensions = props->GetValue(kShowDims, showDimensions).toBool();
    if (showDimensions)
        return;
    for (QGraphicsTextItem* label : std::as_const(textItems))
        label->hide();
}

void GvCadItem50_RetainingWall::make()
{
    // 1. Outline and dimension lines; the builder writes the twelve texts.
    path = makePath(nodes);
    if (hasOutline()) {
        dimsPath = dims.makePath(nodes, textHeight);
    } else {
        dimsPath = QPainterPath();
        for (QGraphicsTextItem* label : std::as_const(textItems))
            label->hide();
    }
    // 2. Picked by its outline and its dimension lines.
    QPainterPath shape = path;
    shape.addPath(dimsPath);
    setPath(shape);
    // 3. Handles and the eleven edges.
    handles = handlesOf(nodes);
    edges = gvoutline::edgesOf(nodes, false);
    snapNodesChanged();
    // 4. A smaller wall lies above a larger one.
    setZValue(-std::abs(geotools::PolygonArea(&nodes)));
    applyDimensionSwitch();
}

void GvCadItem50_RetainingWall::drawing(QPointF& mouse)
{
    if (nodes.isEmpty())
        return;
    QList<QPointF> outline = outlineOf(nodes.first(), mouse);
    path = makePath(outline);
    dimsPath = dims.makePath(outline, textHeight);
    applyDimensionSwitch();
    QPainterPath shape = path;
    shape.addPath(dimsPath);
    setPath(shape);
    update();
}

bool GvCadItem50_RetainingWall::Drawing_AddNode(double x, double y)
{
    if (hasOutline())
        return true;
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem50_RetainingWall::drawComplete()
{
    if (!hasOutline()) {
        if (nodes.size() < minNodes)
            return false;
        nodes = outlineOf(nodes[0], nodes[1]);
    }
    previewing = false;
    make();
    return true;
}

void GvCadItem50_RetainingWall::SetNodes(const QList<QPointF>* points, int ySign)
{
    const qsizetype n = points ? points->size() : 0;
    if (n != 0 && n != 2 && n != outlineCount)
        return;
    QList<QPointF> given;
    for (qsizetype i = 0; i < n; ++i)
        given.append(QPointF(points->at(i).x(), ySign * points->at(i).y()));
    nodes = n == 2 ? outlineOf(given[0], given[1]) : given;
    make();
}

// ---------------------------------------------------------------- editing

void GvCadItem50_RetainingWall::draging(int k, QPointF point)
{
    if (!hasOutline() || k < 0 || k >= handles.size())
        return;
    // The rule on a copy, with the handles of the drag's start.
    QList<QPointF> copy = nodes;
    dragNodes(copy, handles, k, point);
    previewPath = makePath(copy);
    if (showDimensions) {
        previewPath.addPath(dims.makePath(copy, textHeight));
        applyDimensionSwitch();
    }
    previewing = true;
    update();
}

void GvCadItem50_RetainingWall::dragComplete(int k, QPointF point)
{
    previewing = false;
    if (hasOutline() && k >= 0 && k < handles.size())
        dragNodes(nodes, handles, k, point);
    // Also puts back the texts that the preview moved.
    make();
    update();
}

void GvCadItem50_RetainingWall::moveComplete(double dx, double dy)
{
    GvCadItem::moveComplete(dx, dy, 0);
    make();
}

void GvCadItem50_RetainingWall::mousePressOntextItem(int index, QWidget* widget, QPoint screenPos)
{
    if (!hasOutline() || index < 0 || index >= dimensionCount || index >= textItems.size())
        return;
    bool isNumber = false;
    const double old = textItems.at(index)->toPlainText().toDouble(&isNumber);
    if (!isNumber)
        return;
    GvDoubleInputDialog dialog(widget);
    if (widget)
        dialog.move(widget->mapToGlobal(screenPos));
    dialog.setValue(old);
    editedText = index;
    if (GvMsg::execModal(&dialog) == QDialog::Accepted)
        textItemChenged(old, dialog.value());
    editedText = -1;
}

void GvCadItem50_RetainingWall::textItemChenged(double oldValue, double newValue)
{
    const double c = newValue - oldValue;
    if (editedText < 0 || editedText >= dimensionCount || c == 0.0 || !std::isfinite(c)
        || !hasOutline())
        return;
    undoAddStep();
    undoRegister(GvCadUndo::Kind::Modified);
    editNodes(nodes, editedText, c);
    make();
    update();
}

QList<QPointF>* GvCadItem50_RetainingWall::GetDragNodes()
{
    return &handles;
}

QList<QGraphicsTextItem*>* GvCadItem50_RetainingWall::GetTextItems()
{
    return &textItems;
}

// ---------------------------------------------------------------- output

void GvCadItem50_RetainingWall::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    wmf->AddPath(path, color, double(lineWidth), 3);
    // Hidden dimensions, and the hidden text of a zero distance, which still
    // holds an old value, are not written.
    if (!showDimensions)
        return;
    wmf->AddPath(dimsPath, textColor, 0.0, 3);
    for (int k = 0; k < textItems.size(); ++k) {
        QGraphicsTextItem* label = textItems.at(k);
        if (!label->isVisible())
            continue;
        wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()), textColor,
                     k < distanceTexts ? 1 : 0);
    }
}

QList<QString> GvCadItem50_RetainingWall::GetAutoCadCommands()
{
    QList<QString> lines = autoCadCommand_path(color, lineWidth, path);
    if (!showDimensions)
        return lines;
    lines << autoCadCommand_path(textColor, 0, dimsPath);
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        const QString line = autoCadCommand_text(textColor, label);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void GvCadItem50_RetainingWall::propertyChanged(QString name)
{
    GvCadItem::propertyChanged(name);
    if (name == kShowDims) {
        make();
        update();
    }
}

void GvCadItem50_RetainingWall::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("透明", transparency, PropertyData::IntProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("显示尺寸", true, PropertyData::CheckProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("材料名", QString(), PropertyData::NamedColorProperty);
}

// ---------------------------------------------------------------- painting

void GvCadItem50_RetainingWall::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget)
{
    // 1. Outline with the item's pen and fill, which stay on the painter.
    GvCadItem::paint(painter, option, widget);
    const QPen itemPen = painter->pen();
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;

    // 2. Dimension lines one pixel wide.
    if (showDimensions) {
        painter->setPen(QPen(QBrush(textColor), 0, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(dimsPath);
    }

    // 3. Handles, 10 pixels.
    if (isSelected()) {
        painter->setPen(itemPen);
        painter->setBrush(QColor(0, 255, 0, 125));
        paintHandles(painter, 10.0 / scale);
    }
}

void GvCadItem50_RetainingWall::paintHandles(QPainter* painter, double s)
{
    const double a = 0.85 * s;
    for (int i = 0; i < handles.size() && i < handleCount; ++i) {
        const double x = handles[i].x();
        const double y = handles[i].y();
        int heads = 0;
        switch (handleRules[i]) {
        case 0:
            arrowHead_xMinus(x, y, a, handleArrows[heads++]);
            arrowHead_xPlus(x, y, a, handleArrows[heads++]);
            break;
        case 1:
            arrowHead_yPlus(x, y, a, handleArrows[heads++]);
            arrowHead_yMinus(x, y, a, handleArrows[heads++]);
            break;
        case 2:
            arrowHead_xMinus(x, y, a, handleArrows[heads++]);
            arrowHead_xPlus(x, y, a, handleArrows[heads++]);
            arrowHead_yPlus(x, y, a, handleArrows[heads++]);
            arrowHead_yMinus(x, y, a, handleArrows[heads++]);
            break;
        case 10:
            painter->drawRect(QRectF(x - 0.6 * s, y - 0.6 * s, 1.2 * s, 1.2 * s));
            break;
        case 11:
            arrowHead_yPlus45(x, y, a, handleArrows[heads++]);
            arrowHead_yMinus45(x, y, a, handleArrows[heads++]);
            break;
        default:
            break;
        }
        for (int j = 0; j < heads; ++j)
            painter->drawPolygon(handleArrows[j], 3);
    }
}
