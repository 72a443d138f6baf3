/*
 * Draws up to two crossed symbols at each point, one per principal stress, with heads pointing
 * outward for tension and inward for compression. addStress() collects the stresses and tracks the
 * largest magnitude; make(), which the caller runs afterwards, scales them all by it and gathers
 * the symbols in one path. paint() only strokes that path, so a change of length or of the kinds
 * shown needs make() before it is seen. Positive stresses are compression and negative ones
 * tension.
 */
#include "gvcaditem40_mainstress.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(40, new GvCadItem40_mainStress());

namespace {

const QString kLength = QString::fromUtf8("箭头长度");
const QString kTension = QString::fromUtf8("绘制拉应力");
const QString kCompression = QString::fromUtf8("绘制压应力");

const double pi = 3.1415926;

// The symbols in local units, drawn as separate segments between
// consecutive points; `units` of them make the symbol's whole length.
constexpr QPointF tensionShape[] = {{-10, 0}, {-10, 2}, {-14, 0}, {-10, -2}, {-10, 0},
                                    {10, 0},  {10, 2},  {14, 0},  {10, -2},  {10, 0}};
constexpr double tensionUnits = 28;
constexpr QPointF compressionShape[] = {{-10, 0}, {-12, 2}, {-12, -2}, {-10, 0},
                                        {10, 0},  {12, 2},  {12, -2},  {10, 0}};
constexpr double compressionUnits = 24;

// Scales the shape by c / units, turns it by the given cosine and sine, then moves it to p. The
// tension shape reaches from -14 to 14, hence 28 units: with c = 14 the factor is 0.5 and each tip
// lies 7 from p.
template <std::size_t N>
void addShape(QPainterPath& path, const QPointF (&shape)[N], double units, QPointF p, double c,
              double cos, double sin)
{
    const double k = c / units;
    const auto at = [&](QPointF q) {
        return p + k * QPointF(cos * q.x() - sin * q.y(), sin * q.x() + cos * q.y());
    };
    for (std::size_t i = 0; i + 1 < N; ++i) {
        path.moveTo(at(shape[i]));
        path.lineTo(at(shape[i + 1]));
    }
}

} // namespace

GvCadItem40_mainStress::GvCadItem40_mainStress() : GvResultItem(nullptr)
{
    itemType = 40;
    itemName = QString::fromUtf8("主应力矢量图");
    lineWidth = 0;   // a one-pixel pen
    makeProperty();
    largest = -1e30;
}

void GvCadItem40_mainStress::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), false);
    const gvitem::SheetAdder add{props};
    add("箭头长度", textHeight, PropertyData::RealProperty);
    add("绘制拉应力", true, PropertyData::CheckProperty);
    add("绘制压应力", true, PropertyData::CheckProperty);
}

void GvCadItem40_mainStress::addStress(QPointF point, double s1, double s2, double angle)
{
    // A point without stress is not stored, so indices in the lists can differ from the order of
    // the calls.
    if (s1 == 0 && s2 == 0)
        return;
    nodes << point;
    first << s1;
    second << s2;
    angles << angle;
    // The maximum only grows, and stays at -1e30 until a stress is stored; make() draws nothing
    // until it is above 0.
    largest = std::max({largest, std::abs(s1), std::abs(s2)});
}

void GvCadItem40_mainStress::setDrawTension(bool on)
{
    // Set without a signal: the path keeps its symbols until make() runs.
    props->setPropertyValue_noSignal(kTension, on);
}

void GvCadItem40_mainStress::setDrawCompression(bool on)
{
    props->setPropertyValue_noSignal(kCompression, on);
}

void GvCadItem40_mainStress::addTensionSymbol(QPainterPath& path, QPointF p, double c, double cos,
                                              double sin)
{
    addShape(path, tensionShape, tensionUnits, p, c, cos, sin);
}

void GvCadItem40_mainStress::addCompressionSymbol(QPainterPath& path, QPointF p, double c,
                                                  double cos, double sin)
{
    addShape(path, compressionShape, compressionUnits, p, c, cos, sin);
}

// ---------------------------------------------------------------- record

void GvCadItem40_mainStress::stream_save(QDataStream* stream) const
{
    QDataStream& s = *stream;
    // The order of these lists, and the tail standing before the base record, must match
    // stream_read().
    gvtail::reals(s, first);
    gvtail::reals(s, second);
    gvtail::reals(s, angles);
    s << largest;
    GvCadItem::stream_save(stream);
}

bool GvCadItem40_mainStress::stream_read(QDataStream* s)
{
    // Everything is read into locals and taken over only once the whole record was accepted.
    QList<double> readFirst, readSecond, readAngles;
    double readLargest = 0;
    const bool read = readRecord(s, TailOrder::BeforeBase, [&](GvTailReader& in) {
        return in.reals(readFirst, "first principal stress")
               && in.reals(readSecond, "second principal stress")
               && in.reals(readAngles, "principal direction")
               && in.finite(readLargest, "largest magnitude");
    });
    if (!read)
        return false;
    first = readFirst;
    second = readSecond;
    angles = readAngles;
    largest = readLargest;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem40_mainStress::make()
{
    // 1.-2. Length, kinds shown, scale; nothing over stresses of nothing.
    const double length = props->GetValue(kLength, 0.0).toDouble();
    const bool tension = props->GetValue(kTension, 0).toDouble() != 0;
    const bool compression = props->GetValue(kCompression, 0).toDouble() != 0;
    path = QPainterPath();
    // The shortest list sets the count, so no index runs past any of the four.
    const int n = int(std::min({nodes.size(), first.size(), second.size(), angles.size()}));
    if (largest > 0 && std::isfinite(largest)) {
        // The largest stress gets the full length: with length 10 and largest 200, k is 0.05 and a
        // stress of -100 becomes a size of -5, a tension symbol 5 long.
        const double k = length / largest;
        // 3. The first stress along its direction, the second across it.
        const auto symbol = [&](QPointF p, double size, double direction) {
            // A size of 0 fails both tests and draws nothing.
            if (!((tension && size < 0) || (compression && size > 0)))
                return;
            const double c = std::cos(direction), s = std::sin(direction);
            // A tension size is negative, so its scale factor is too. That turns the symbol half a
            // turn about p, where it falls on itself because its two halves mirror each other
            // through the centre.
            if (size > 0)
                addCompressionSymbol(path, p, size, c, s);
            else
                addTensionSymbol(path, p, size, c, s);
        };
        for (int i = 0; i < n; ++i) {
            // Angles are in degrees, anticlockwise on screen, and are negated because scene y
            // points down. An angle of 30 puts the first symbol at -30 and the second at 60
            // degrees, a right angle apart.
            symbol(nodes[i], first[i] * k, -angles[i] * pi / 180);
            symbol(nodes[i], second[i] * k, (90 - angles[i]) * pi / 180);
        }
    }
    // 4. Drawn and picked.
    setPath(path);
    snapNodesChanged();
}

void GvCadItem40_mainStress::dump(QStringList&) {}

void GvCadItem40_mainStress::drawing(QPointF&) {}

// ---------------------------------------------------------------- sheet, output, paint

void GvCadItem40_mainStress::propertyChanged(QString name)
{
    GvCadItem::propertyChanged(name);
    if (name == kTension || name == kCompression) {
        // One kind at least stays: the other one comes back on.
        const bool tension = props->GetValue(kTension, 0).toDouble() != 0;
        const bool compression = props->GetValue(kCompression, 0).toDouble() != 0;
        // Switching tension off while compression is already off switches compression on, and the
        // reverse. Without a signal this does not re-enter the handler.
        if (!tension && !compression)
            props->setPropertyValue_noSignal(name == kTension ? kCompression : kTension, true);
    } else if (name != kLength) {
        // Other entries do not affect the path, so the base class's handling is enough for them.
        return;
    }
    make();
    update();
}

void GvCadItem40_mainStress::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintPreview(painter);
    painter->setPen(linePen(color, pixelScale(painter)));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    // The grips come last so that they lie over the symbols.
    paintGripsWhenSelected(painter, nodes);
}
