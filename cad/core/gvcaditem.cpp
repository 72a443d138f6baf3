/*
 * Keeps the state shared by drawing items (nodes, colours, sizes, extra data and a property sheet)
 * and lets a scene draw, store, copy and journal it. An edit in the sheet arrives as a signal and
 * goes through propertyChanged, which copies the value into the field that paint uses; the setters
 * go the other way and write both field and sheet. Fields that shape the geometry need make()
 * afterwards, colours and widths only a repaint. stream_save and stream_read must walk the same
 * order of values, and clone depends on that by running one into the other. The undo journal is a
 * borrowed pointer that may be null.
 */
#include "gvcaditem.h"

#include "gvcaditemregistry.h"
#include "gvcadundo.h"
#include "gvstream.h"
#include "gvvariantstream.h"
#include "gvtextplacement.h"
#include "options.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>
#include <cmath>

GvCadItem::GvCadItem(QGraphicsView* v) : QObject(nullptr), QGraphicsPathItem(nullptr), view(v)
{
    // An option that does not convert gives an invalid colour here, and 0 for the numbers below.
    const QColor c = options::getOption_cad(QStringLiteral("对象默认颜色")).value<QColor>();
    color = c;
    textColor = c;
    spareColor = c;
    lineWidth = options::getOption_cad(QStringLiteral("线宽")).toInt();
    transparency = options::getOption_cad(QStringLiteral("透明")).toInt();
    textHeight = options::getOption_cad(QStringLiteral("字高")).toDouble();
    symbolSize = textHeight;
    penStyle = 1;
    wmfTextShift = 0;
    textFollowsColor = false;
    previewing = false;
    layerTag = QStringLiteral("0");
    // A slot that was never set reads back as 0, while getXData answers an index out of range with
    // an invalid QVariant.
    for (QVariant& v : xdata)
        v = QVariant(int(0));
    undo = nullptr;
    // Width 0 makes the pen cosmetic: one pixel wide at any zoom.
    gripPen = QPen(QBrush(QColor(0, 255, 0, 125)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setPos(0, 0);
    setZValue(0);

    // The sheet is a QObject child, so it goes with the item.
    props = new PropertyData(QString());
    props->setParent(this);
    connect(props, &PropertyData::PropertyChanged, this, &GvCadItem::slot_PropertyChanged);
    connect(props, &PropertyData::PropertyNameChanged, this, &GvCadItem::slot_PropertyNameChanged);
}

// The sheet outlives this body, because the QObject base deletes it as a child only after the
// members of this class are gone.
GvCadItem::~GvCadItem()
{
    // No reactions while the item is half destroyed.
    if (props)
        props->disconnect(this);
}

// ---------------------------------------------------------------- record

void GvCadItem::stream_save(QDataStream* stream) const
{
    // The sequence and widths written here are the record format. The type number and pen style
    // are not in it, so a reader must first create an item of the right type, as clone does.
    QDataStream& s = *stream;
    for (const QVariant& v : xdata)
        s << v;
    s << layerTag;
    // The cast pins the count to four bytes, whatever width size() has; stream_read takes back a
    // qint32.
    s << qint32(nodes.size());
    for (const QPointF& p : nodes)
        s << p.x() << p.y();
    s << color << textColor << spareColor;
    s << qint32(lineWidth) << textHeight << qint32(transparency) << textFollowsColor << symbolSize
      << qint32(wmfTextShift);
    props->stream_save(stream);
}

// The limit itself is allowed, with either sign; NaN and infinity fail.
bool GvCadItem::inRange(double v)
{
    return std::isfinite(v) && std::fabs(v) <= maxCoordinate;
}

bool GvCadItem::inRange(const QPointF& p)
{
    return inRange(p.x()) && inRange(p.y());
}

// An empty list passes.
bool GvCadItem::inRange(const QList<QPointF>& points)
{
    return std::all_of(points.begin(), points.end(), [](const QPointF& p) { return inRange(p); });
}

// Text is set only for values out of range. A stream that merely ends early also fails the read
// but leaves this empty, so an empty text does not prove success.
QString GvCadItem::readFault() const
{
    return lastReadFault;
}

void GvCadItem::setReadFault(const QString& fault)
{
    lastReadFault = fault;
}

// Values are taken over stage by stage, so a false result can leave the item half changed: new
// layer and some nodes, old colours. Discard such an item, as clone does. After success the caller
// still has to call make().
bool GvCadItem::stream_read(QDataStream* stream)
{
    QDataStream& s = *stream;
    lastReadFault.clear();
    if (!GvStream::ok(s))
        return false;

    // 1. Extra data and layer tag; a field changes only when read whole.
    for (QVariant& slot : xdata) {
        QVariant v;
        if (!GvVariantStream::readVariant(s, v))
            return false;
        slot = v;
    }
    QString layer;
    s >> layer;
    if (!GvStream::ok(s))
        return false;
    layerTag = layer;

    // 2. Nodes: the count is not trusted; the list ends where the data end.
    nodes.clear();
    // Zero is a valid count and leaves the item without nodes; a negative one marks the stream as
    // corrupt.
    qint32 n = 0;
    s >> n;
    if (!GvStream::ok(s))
        return false;
    if (n < 0) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // No space is reserved from the count, so a huge damaged value costs nothing. With a count of
    // 1000 and data for three points, three nodes are appended and the fourth read returns false.
    for (qint32 i = 0; i < n; ++i) {
        double x = 0;
        double y = 0;
        s >> x >> y;
        if (!GvStream::ok(s))
            return false;
        if (!inRange(QPointF(x, y))) {
            lastReadFault = QStringLiteral("node %1 at (%2, %3) lies outside the drawing's range")
                                .arg(i).arg(x).arg(y);
            // Marking the stream lets a caller that shares it see the damage, although the bytes
            // themselves could be read.
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        nodes.append(QPointF(x, y));
    }

    // 3. Colours, widths, flags.
    QColor c1, c2, c3;
    qint32 width = 0, transp = 0, shift = 0;
    double height = 0, symbol = 0;
    bool follows = false;
    // All nine values go into locals first, so a short or out-of-range record leaves the old
    // appearance whole.
    s >> c1 >> c2 >> c3 >> width >> height >> transp >> follows >> symbol >> shift;
    if (!GvStream::ok(s))
        return false;
    if (!inRange(height) || !inRange(symbol)) {
        lastReadFault = QStringLiteral("text height %1 or symbol size %2 lies outside the drawing's range")
                            .arg(height).arg(symbol);
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    color = c1;
    textColor = c2;
    spareColor = c3;
    lineWidth = width;
    textHeight = height;
    transparency = transp;
    textFollowsColor = follows;
    symbolSize = symbol;
    wmfTextShift = shift;

    // 4. Property sheet (unchanged when damaged).
    if (!props->stream_read(stream)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return GvStream::ok(s);
}

// Reads one more number under the rules of stream_read; v keeps its old value on failure. The
// caption goes into the fault text: "radius" with an infinite value gives "its radius inf lies
// outside the drawing's range".
bool GvCadItem::readInRange(QDataStream* s, double& v, const QString& what)
{
    double read = 0;
    *s >> read;
    if (!GvStream::ok(*s))
        return false;
    if (!inRange(read)) {
        setReadFault(QStringLiteral("its %1 %2 lies outside the drawing's range").arg(what).arg(read));
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    v = read;
    return true;
}

QByteArray GvCadItem::toByteArray() const
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    stream_save(&s);
    return bytes;
}

bool GvCadItem::fromByteArray(QByteArray bytes)
{
    GvByteStream s(bytes);
    return stream_read(&s);
}

// Copies by writing the record and reading it into a fresh item from the registry, so whatever the
// record omits starts at its constructor value. The result is in no scene and belongs to the
// caller. Null means the type could not be created or the record was refused, for instance for a
// node out of range.
GvCadItem* GvCadItem::clone()
{
    GvCadItem* copy = GvCadItemRegistry::create(itemType, QString());
    if (!copy)
        return nullptr;
    if (!copy->fromByteArray(toByteArray())) {
        delete copy;
        return nullptr;
    }
    copy->make();
    // The copy shares the journal, but nothing is registered for it here; add_item does that.
    copy->undo = undo;
    return copy;
}

// ---------------------------------------------------------------- simple virtuals

bool GvCadItem::Drawing_AddNode(double, double) { return false; }

bool GvCadItem::drawComplete() { return false; }

// ySign is 1 to keep y or -1 to mirror it: (3, 5) with -1 becomes (3, -5). A null list empties the
// item, and make() runs in that case too.
void GvCadItem::SetNodes(const QList<QPointF>* points, int ySign)
{
    // The nodes go before the input is read, so the caller must not pass the item's own list as
    // returned by GetNodes.
    nodes.clear();
    if (points) {
        for (const QPointF& p : *points)
            nodes.append(QPointF(p.x(), ySign * p.y()));
    }
    make();
}

void GvCadItem::draging(int, QPointF) {}

void GvCadItem::dragComplete(int, QPointF) {}

void GvCadItem::mousePressOntextItem(int, QWidget*, QPoint) {}

// Snap points, nodes and grips are one and the same live list here. Whoever changes it through the
// pointer must also see to make() and snapNodesChanged.
QList<QPointF>* GvCadItem::GetSnapNodes() { return &nodes; }

QList<QPointF>* GvCadItem::GetNodes() { return &nodes; }

QList<QPointF>* GvCadItem::GetDragNodes() { return &nodes; }

QList<QLineF>* GvCadItem::GetEdges() { return &edges; }

// Null although the item has a label pool, so callers must test the result.
QList<QGraphicsTextItem*>* GvCadItem::GetTextItems() { return nullptr; }

// Flips a copy; the stored nodes keep their y direction.
QList<QPointF> GvCadItem::GetCoor(bool yUp)
{
    QList<QPointF> points = nodes;
    if (yUp)
        setYup(points);
    return points;
}

void GvCadItem::PropertyNameChanged(int, QString, QString) {}

void GvCadItem::makeBcLoad(GvBcLoad*) {}

void GvCadItem::mouseNowAt(GvCadSnap*) {}

// ---------------------------------------------------------------- graphics item

QRectF GvCadItem::boundingRect() const
{
    // Snap points and grips may lie outside the outline. Without the union, a scene search around
    // such a point would miss the item.
    const QRectF outline = QGraphicsPathItem::boundingRect();
    return snapBounds.isNull() ? outline : outline.united(snapBounds);
}

// Call this after snap points or grips have moved; boundingRect uses the stored rectangle and does
// not look at the points itself.
void GvCadItem::snapNodesChanged()
{
    // Snap points and grips together.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // In this class both calls give the same list; scanning it twice does not change the result.
    for (const QList<QPointF>* points : {GetSnapNodes(), GetDragNodes()}) {
        if (!points)
            continue;
        for (const QPointF& p : *points) {
            if (!any) {
                x0 = x1 = p.x();
                y0 = y1 = p.y();
                any = true;
            }
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    QRectF bounds;
    if (any) {
        // A rectangle without width or height meets nothing in the index:
        // give it a small extent.
        const double tiny = 1e-9;
        // A single point at (2, 3) gives a square from (2, 3) with sides of 1e-9. Without any
        // point the rectangle stays null and boundingRect returns the outline alone.
        bounds = QRectF(QPointF(x0, y0), QPointF(std::max(x1, x0 + tiny), std::max(y1, y0 + tiny)));
    }
    if (bounds == snapBounds)
        return;
    // Must come before the assignment, because the scene index has to drop the item under its old
    // bounds.
    prepareGeometryChange();
    snapBounds = bounds;
}

void GvCadItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // 1. Pixels per scene unit, so that the line keeps its pixel width.
    double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    // Written as a negation so that NaN also falls back to 1. The pen width is divided by this
    // scale: at 4 pixels per unit a width of 2 becomes 0.5 units, which is 2 pixels again.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1.0;

    // 2.-3. Pen and fill.
    painter->setPen(QPen(QBrush(color), lineWidth / scale, Qt::PenStyle(penStyle), Qt::SquareCap,
                         Qt::BevelJoin));
    QColor fill = color;
    // Higher values are more opaque: 0 leaves only the outline, 4 gives alpha 102, 10 gives 255.
    // The bounds matter because stream_read takes the number over without limiting it.
    fill.setAlpha(qBound(0, int(transparency * 25.5), 255));
    painter->setBrush(QBrush(fill, Qt::SolidPattern));

    // 4.-5. Outline, then the dashed preview.
    painter->drawPath(path);
    if (previewing) {
        // Only the pen changes; the brush set above still fills the preview.
        painter->setPen(QPen(QBrush(color), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(previewPath);
    }
}

int GvCadItem::type() const { return Type; }

// Replaces Qt's handler, which would select the item on a press.
void GvCadItem::mousePressEvent(QGraphicsSceneMouseEvent*) {}

// ---------------------------------------------------------------- identity, nodes

int GvCadItem::GetType() const { return itemType; }

QString GvCadItem::GetTypeName() const { return itemName; }

void GvCadItem::setItemName(QString name)
{
    itemName = name;
    props->setTableName(name);
}

// Appending does not rebuild anything; call make() after the last node.
void GvCadItem::AddNode(double x, double y) { nodes.append(QPointF(x, y)); }

void GvCadItem::AddNode(QPointF point, int ySign) { nodes.append(QPointF(point.x(), ySign * point.y())); }

void GvCadItem::setYup(QList<QPointF>& points)
{
    for (QPointF& p : points)
        p.setY(-p.y());
}

// ---------------------------------------------------------------- attributes

QColor GvCadItem::getColor() const { return color; }

// Touches neither textColor nor the labels; the textFollowsColor rule is applied in
// propertyChanged.
void GvCadItem::SetColor(const QColor& c)
{
    color = c;
    props->setPropertyValue_noSignal(QStringLiteral("颜色"), c);
    update();
}

void GvCadItem::setTextColor(QColor c)
{
    textColor = c;
    props->setPropertyValue_noSignal(QStringLiteral("文字颜色"), c);
}

void GvCadItem::setLinewidth(int width)
{
    lineWidth = width;
    props->setPropertyValue_noSignal(QStringLiteral("线宽"), width);
}

double GvCadItem::getTextHeight() const { return textHeight; }

// The overloads differ: this one, chosen for setTextHeight(3), only stores the height, while
// setTextHeight(3.0) also rebuilds the item if its sheet has the caption.
void GvCadItem::setTextHeight(int h)
{
    textHeight = double(h);
    props->setPropertyValue_noSignal(QStringLiteral("字高"), textHeight);
}

void GvCadItem::setTextHeight(double h)
{
    textHeight = h;
    const QString caption = QStringLiteral("字高");
    if (props->hasPropertyName(caption)) {
        props->setPropertyValue_noSignal(caption, h);
        propertyChanged(caption);
    }
}

// Stores the new height without rebuilding, so 3 scaled by 0.5 is 1.5 but shows only after make().
void GvCadItem::setTextHeight_scale(double factor)
{
    textHeight *= factor;
    props->setPropertyValue_noSignal(QStringLiteral("字高"), textHeight);
}

// The name lives in the sheet. layerTag is a separate value of the record, which setLayername
// leaves alone.
QString GvCadItem::getLayername() const
{
    return props->GetValue(QStringLiteral("层名"), QVariant(int(0))).toString();
}

void GvCadItem::setLayername(QString name)
{
    props->setPropertyValue_noSignal(QStringLiteral("层名"), name);
}

QString GvCadItem::GetNameInProperty() const
{
    return props->GetValue(QStringLiteral("名称"), QVariant(int(0))).toString();
}

void GvCadItem::setNameInProperty(QString name)
{
    props->setPropertyValue_noSignal(QStringLiteral("名称"), name);
}

// Material name, load step and mesh scale apply to these three types; the setters below silently
// ignore other items.
static bool isZoneType(int type) { return type == 9 || type == 10 || type == 11; }

void GvCadItem::setMatname(QString name)
{
    if (!isZoneType(itemType))
        return;
    props->setPropertyValue_noSignal(QStringLiteral("材料名"), name);
    // Needed to look up the colour that belongs to the new material.
    propertyChanged(QStringLiteral("材料名"));
}

void GvCadItem::setLoadId(int id)
{
    if (isZoneType(itemType))
        props->setPropertyValue_noSignal(QStringLiteral("加载步"), id);
}

void GvCadItem::setMeshScale(double scale)
{
    if (isZoneType(itemType))
        props->setPropertyValue_noSignal(QStringLiteral("单元尺寸系数"), scale);
}

PropertyData* GvCadItem::GetProperty() const { return props; }

// ---------------------------------------------------------------- property reactions

void GvCadItem::slot_PropertyChanged(QString name) { propertyChanged(name); }

void GvCadItem::slot_PropertyNameChanged(int index, QString oldName, QString newName)
{
    PropertyNameChanged(index, oldName, newName);
}

// Reached from the sheet's signal and directly from setTextHeight(double) and setMatname. The
// sheet must already hold the new value, since it is read from there.
void GvCadItem::propertyChanged(QString name)
{
    // Only a caption the sheet has can have changed.
    if (!props->hasPropertyName(name))
        return;
    const QVariant value = props->GetValue(name);

    if (name == u"颜色") {
        color = value.value<QColor>();
        if (textFollowsColor) {
            textColor = color;
            for (QGraphicsTextItem* label : std::as_const(textItems))
                label->setDefaultTextColor(textColor);
        }
        update();
    } else if (name == u"文字颜色") {
        textColor = value.value<QColor>();
        for (QGraphicsTextItem* label : std::as_const(textItems))
            label->setDefaultTextColor(textColor);
        update();
    } else if (name == u"线宽") {
        lineWidth = value.toInt();
        update();
    } else if (name == u"字高") {
        textHeight = value.toDouble();
        make();
        update();
    } else if (name == u"透明") {
        transparency = qBound(0, value.toInt(), 10);
        update();
    } else if (name == u"符号大小") {
        const double size = value.toDouble();
        // Keeps the size positive for make(): an entry of 0 or -2 becomes 0.01.
        symbolSize = size > 0 ? size : 0.01;
        make();
        update();
    } else if (name == u"材料名") {
        // Attach data: n names, then their n colours in the same order.
        const QList<QVariant> list = props->getAttachData(name).toList();
        // For the list A, B, red, blue half is 2; choosing B matches at index 1 and takes the
        // colour at 2 + 1, blue. A name not in the list gives white.
        const int half = int(list.size() / 2);
        const QString chosen = value.toString();
        QColor found = Qt::white;
        for (int i = 0; i < half; ++i) {
            if (list.at(i).toString() == chosen) {
                found = list.at(half + i).value<QColor>();
                break;
            }
        }
        color = found;
        update();
    }
}

// ---------------------------------------------------------------- extra data, children

void GvCadItem::setXData(int index, QVariant value)
{
    if (index >= 0 && index < xdataCount)
        xdata[index] = value;
}

QVariant GvCadItem::getXData(int index) const
{
    if (index < 0 || index >= xdataCount)
        return QVariant();
    return xdata[index];
}

void GvCadItem::setChild(QGraphicsItem* child)
{
    // An item cannot be its own parent. Qt makes the parent the owner, so the child is deleted
    // with this item.
    if (child && child != this)
        child->setParentItem(this);
}

// ---------------------------------------------------------------- label pool

void GvCadItem::clearTextItems()
{
    // The first node is the parking place, so without nodes the labels stay as they are. They are
    // kept for addTextItems to reuse, not deleted.
    if (textItems.isEmpty() || nodes.isEmpty())
        return;
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        label->hide();
        placeTextItem(label, nodes.first(), QStringLiteral(" "), 0.001, 0, 0, 0);
    }
}

// Brings n more labels into use, hidden ones first. With three hidden, n = 5 revives three and
// makes two. Afterwards the last entry of textItems is a label in use.
void GvCadItem::addTextItems(int n)
{
    if (n <= 0)
        return;

    // 1. Revive hidden labels; the n-th one goes to the end of the list.
    QPointF parked(0, 0);
    int revived = 0;
    for (int i = 0; i < textItems.size(); ++i) {
        QGraphicsTextItem* label = textItems.at(i);
        // Visibility is asked relative to this item, so labels are not taken for free merely
        // because the item itself is hidden.
        if (label->isVisibleTo(this))
            continue;
        label->show();
        parked = label->pos();
        if (++revived == n) {
            textItems.swapItemsAt(i, textItems.size() - 1);
            break;
        }
    }

    // 2. Park the labels that stay hidden.
    const QPointF at = nodes.isEmpty() ? parked : nodes.first();
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        if (!label->isVisibleTo(this)) {
            label->setPos(parked);
            placeTextItem(label, at, QStringLiteral(" "), 0.001, 0, 0, 0);
        }
    }

    // 3. Make the ones still missing.
    for (int i = revived; i < n; ++i) {
        auto* label = new QGraphicsTextItem(this);
        label->setDefaultTextColor(textColor);
        textItems.append(label);
    }
}

// Makes new labels even when hidden ones are available and puts them in front: two calls' worth on
// a list with A gives second, first, A, so the last entry stays the same.
void GvCadItem::addTextItems0(int n)
{
    for (int i = 0; i < n; ++i) {
        auto* label = new QGraphicsTextItem(this);
        label->setDefaultTextColor(textColor);
        textItems.prepend(label);
    }
}

// ---------------------------------------------------------------- scene and undo

void GvCadItem::add_item(GvCadItem* item, bool newStep)
{
    QGraphicsScene* sc = scene();
    if (!item || !sc)
        return;
    sc->addItem(item);
    item->update();
    // The step must be opened before the entry is registered. With false, the addition joins the
    // step already running, so several items can be undone together.
    if (newStep)
        undoAddStep();
    undoRegister(item, GvCadUndo::Kind::Added);
    item->undo = undo;
}

void GvCadItem::remove_item(GvCadItem* item)
{
    QGraphicsScene* sc = scene();
    // removeItem ends the scene's ownership, so nothing is removed unless a journal is there to
    // record the item.
    if (!item || !undo || !sc || item->scene() != sc)
        return;
    sc->removeItem(item);
    // Each removal opens a step of its own, unlike add_item, where the caller decides.
    undoAddStep();
    undoRegister(item, GvCadUndo::Kind::Removed);
}

// The item does not own the journal; its destructor leaves it alone.
void GvCadItem::setUndo(GvCadUndo* journal) { undo = journal; }

GvCadUndo* GvCadItem::getUndo() const { return undo; }

// Journaling without a journal is skipped rather than dereferencing null.
void GvCadItem::undoAddStep()
{
    if (undo)
        undo->addStep();
}

void GvCadItem::undoRegister(GvCadUndo::Kind kind) { undoRegister(this, kind); }

void GvCadItem::undoRegister(GvCadItem* item, GvCadUndo::Kind kind)
{
    if (undo && item)
        undo->registerItem(item, kind);
}

// The preview has its own path, so switching it off brings back the unchanged outline.
void GvCadItem::modifyAbort()
{
    previewing = false;
    update();
}
