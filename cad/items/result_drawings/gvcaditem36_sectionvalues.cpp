/*
 * Draws values along a polyline as a diagram of ordinates and labels the largest and the smallest.
 * Points and values come either from set(), after which the caller runs make(), or from drawing,
 * where each node gets a sheet entry that takeSheetValues() later copies into the values. make()
 * first asks diagramRatio() for the scale, then builds the path and finally the labels. An edit of
 * the ratio or of a value entry goes through the same make().
 */
#include "gvcaditem36_sectionvalues.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(36, new GvCadItem36_SectionValues(nullptr));

namespace {

const QString kRatio = QString::fromUtf8("绘制比例");

// The unit normal (dy, -dx) / length of a segment; nothing for one of no
// length.
QPointF unitNormal(const QLineF& s)
{
    const double length = s.length();
    return length > 0 ? QPointF(s.dy(), -s.dx()) / length : QPointF();
}

} // namespace

GvCadItem36_SectionValues::GvCadItem36_SectionValues(QGraphicsView* view) : GvResultItem(view)
{
    itemType = 36;
    itemName = QString::fromUtf8("断面数值分布图");
    minNodes = 2;
    maxNodes = 9999;
    valuePrefix = QStringLiteral("v_");
    makeProperty();
    edges.clear();
}

void GvCadItem36_SectionValues::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("绘制比例", 0.0, PropertyData::RealProperty);
}

void GvCadItem36_SectionValues::set(QList<QPointF> points, QList<double> newValues)
{
    nodes = points;
    values = newValues;
}

void GvCadItem36_SectionValues::setSymbolRatio(double ratio)
{
    // Without a signal, diagramRatio() can store its choice in the middle of make() and not set
    // off another rebuild through propertyChanged().
    props->setPropertyValue_noSignal(kRatio, ratio);
}

double GvCadItem36_SectionValues::getSymbolRatio() const
{
    return props->GetValue(kRatio, 0.0).toDouble();
}

QString GvCadItem36_SectionValues::varName(int i)
{
    return valuePrefix + QString::number(i) + QLatin1Char('=');
}

// ---------------------------------------------------------------- record

void GvCadItem36_SectionValues::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvtail::reals(*s, values);
}

bool GvCadItem36_SectionValues::stream_read(QDataStream* s)
{
    QList<double> read;
    if (!readRecord(s, TailOrder::AfterBase,
                    [&](GvTailReader& in) { return in.reals(read, "value"); }))
        return false;
    values = read;
    return true;
}

// ---------------------------------------------------------------- rebuild

double GvCadItem36_SectionValues::diagramRatio()
{
    // 1.-2. The largest magnitude: the first value, then each larger one.
    if (values.isEmpty())
        return 0;
    double m = values.first();
    for (double v : std::as_const(values)) {
        // Compared by magnitude, so a large negative value can set the scale.
        if (std::abs(v) > std::abs(m))
            m = v;
    }
    m = std::abs(m);
    if (m == 0)
        return 0;
    // 3. A ratio of 0 becomes the text height over it.
    double ratio = getSymbolRatio();
    // Values 2, -5 and 3 with a text height of 10 give 10 / 5 = 2, so the longest ordinate is one
    // text height. Later values keep this ratio until the entry is set to 0 again.
    if (ratio == 0) {
        ratio = textHeight / m;
        setSymbolRatio(ratio);
    }
    return ratio;
}

void GvCadItem36_SectionValues::addOrdinateLabel(QPointF node, QLineF segment, double v,
                                                 double ratio, double height, int align)
{
    // For a segment running right, the unit normal is (0, -1). With ratio 0.5 and value 8 the end
    // lies at node + (0, 4), below the node as scene y points down; a negative value goes to the
    // other side.
    const QPointF end = node - ratio * v * unitNormal(segment);
    addTextItems(1);
    placeTextAlongLine(textItems.last(), node, end, QString::number(v, 'g', 3), height, 0, align);
}

void GvCadItem36_SectionValues::make()
{
    const double ratio = diagramRatio();
    if (ratio == 0)
        return;
    // 4. The diagram.
    path = path_valueDiagram(nodes, values, ratio);
    setPath(path);

    // 5. The first largest and the first smallest value.
    const int n = int(std::min(nodes.size(), values.size()));
    // The strict comparisons below keep the first of equal values; an index of -1 means that none
    // was found.
    int kMax = -1, kMin = -1;
    double largest = -1e50, smallest = 1e50;
    for (int k = 0; k < n; ++k) {
        if (values[k] > largest) {
            largest = values[k];
            kMax = k;
        }
        if (values[k] < smallest) {
            smallest = values[k];
            kMin = k;
        }
    }

    // 6.-8. Their labels over the segment after them (before the last node).
    clearTextItems();
    if (n < 2)
        return;
    for (int k : {kMax, kMin}) {
        if (k < 0 || values[k] == 0)
            continue;
        // The last node has no segment after it and takes the one before: with n = 4, k = 3 uses
        // nodes 2 and 3. The return for n < 2 above keeps k - 1 from going below 0.
        const QLineF segment = k + 1 < n ? QLineF(nodes[k], nodes[k + 1]) : QLineF(nodes[k - 1], nodes[k]);
        addOrdinateLabel(nodes[k], segment, values[k], ratio, textHeight, 1);
    }
}

// ---------------------------------------------------------------- node input

void GvCadItem36_SectionValues::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem36_SectionValues::Drawing_AddNode(double x, double y)
{
    // The size before appending is the new node's index, so the first node gets "v_0=", the name
    // takeSheetValues() looks up.
    return gvitem::appendValueNode(*this, QPointF(x, y), varName(int(nodes.size())), QString());
}

void GvCadItem36_SectionValues::takeSheetValues()
{
    // Missing values are filled with 0 so that values[i] exists for every node; a node without an
    // entry keeps the value it has.
    while (values.size() < nodes.size())
        values << 0.0;
    for (int i = 0; i < nodes.size(); ++i) {
        if (props->hasPropertyName(varName(i)))
            values[i] = props->GetValue(varName(i)).toDouble();
    }
}

bool GvCadItem36_SectionValues::drawComplete()
{
    // The entries are read before the drawing is finished, so the values are in place by then.
    if (nodes.size() >= minNodes)
        takeSheetValues();
    return gvitem::finishDrawing(*this);
}

// ---------------------------------------------------------------- sheet, paint

void GvCadItem36_SectionValues::propertyChanged(QString name)
{
    if (name == kRatio) {
        make();
        // An edited value entry such as "v_3=" makes all entries be read again, not just the one
        // named.
        update();
    } else if (name.contains(valuePrefix) && name.contains(QLatin1Char('='))) {
        takeSheetValues();
        make();
        update();
    } else {
        GvCadItem::propertyChanged(name);
    }
}

void GvCadItem36_SectionValues::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    paintGripsWhenSelected(painter, nodes);
}
