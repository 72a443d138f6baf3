#include "gvcaditem32_arrowfield.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(32, new GvCadItem32_ArrowField());

namespace {

const QString kLength = QString::fromUtf8("箭头长度");
const QString kMaxColour = QString::fromUtf8("最大值颜色");
const QString kMinColour = QString::fromUtf8("最小值颜色");

// An arrow shorter than this part of the arrow length is not drawn.
constexpr double shortestArrow = 0.005;

// The shaft from `from` to `tip` and an open head whose base lies 0.2 of
// the length back from the tip and whose half-width is 0.04 of the
// length. The shared arrow puts the base at pos * L from the start and
// makes the half-width L * pos * ratio: pos 0.8, ratio 0.05.
QPainterPath fieldArrow(QPointF from, QPointF tip)
{
    return GvCadItem::path_arrow(from, tip, false, 0.8, 0.05);
}

} // namespace

GvCadItem32_ArrowField::GvCadItem32_ArrowField() : GvResultItem(nullptr)
{
    itemType = 32;
    itemName = QString::fromUtf8("矢量图");
    minColour = options::getOption_post(kMinColour).value<QColor>();
    maxColour = options::getOption_post(kMaxColour).value<QColor>();
    endAtPoints = false;
    arrowLength = textHeight;
    lineWidth = 0;   // a one-pixel pen
    makeProperty();
}

void GvCadItem32_ArrowField::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QStringLiteral("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("最大值颜色", maxColour, PropertyData::ColorProperty);
    add("最小值颜色", minColour, PropertyData::ColorProperty);
    add("箭头长度", arrowLength, PropertyData::RealProperty);
}

void GvCadItem32_ArrowField::set(QList<QPointF> points, QList<double> newVx, QList<double> newVy,
                                 int flag)
{
    const int n = int(std::min({points.size(), newVx.size(), newVy.size()}));
    endAtPoints = flag != 0;
    vx = newVx.mid(0, n);
    vy.clear();
    nodes.clear();
    largest = -1e30;
    smallest = 1e30;
    for (int i = 0; i < n; ++i) {
        nodes << QPointF(points[i].x(), -points[i].y());
        vy << -newVy[i];
        const double m = std::hypot(vx[i], vy[i]);
        if (m > largest)
            largest = m;
        if (m < smallest)
            smallest = m;
    }
    make();
}

// ---------------------------------------------------------------- record

void GvCadItem32_ArrowField::stream_save(QDataStream* stream) const
{
    QDataStream& s = *stream;
    gvtail::reals(s, vx);
    gvtail::reals(s, vy);
    s << largest << smallest << endAtPoints;
    GvCadItem::stream_save(stream);
}

bool GvCadItem32_ArrowField::stream_read(QDataStream* s)
{
    QList<double> readVx, readVy;
    double readLargest = 0, readSmallest = 0;
    bool readFlag = false;
    const bool read = readRecord(s, TailOrder::BeforeBase, [&](GvTailReader& in) {
        return in.reals(readVx, "x component") && in.reals(readVy, "y component")
               && in.finite(readLargest, "largest magnitude")
               && in.finite(readSmallest, "smallest magnitude")
               && in.flag(readFlag);
    });
    if (!read)
        return false;
    vx = readVx;
    vy = readVy;
    largest = readLargest;
    smallest = readSmallest;
    endAtPoints = readFlag;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem32_ArrowField::make()
{
    // 1.-2. Scale of the arrows. No arrows over a field of nothing or for
    // an arrow length of nothing: the scale would divide by zero.
    arrowLength = props->GetValue(kLength, 0.0).toDouble();
    arrowPaths.clear();
    arrowPoints.clear();
    path = QPainterPath();
    const int n = int(std::min({nodes.size(), vx.size(), vy.size()}));
    if (largest > 0 && std::isfinite(largest) && arrowLength != 0 && std::isfinite(arrowLength)) {
        const double factor = (endAtPoints ? -1.0 : 1.0) * arrowLength / largest;
        // 3. One arrow per vector long enough, pointing along it.
        for (int i = 0; i < n; ++i) {
            const QPointF p = nodes[i];
            const QPointF e = p + factor * QPointF(vx[i], vy[i]);
            const double ratio = QLineF(p, e).length() / arrowLength;
            if (!(ratio >= shortestArrow))
                continue;
            const QPainterPath arrow = endAtPoints ? fieldArrow(e, p) : fieldArrow(p, e);
            arrowPaths << arrow;
            arrowPoints << i;
            path.addPath(arrow);
        }
    }
    // 4. The arrows together are drawn and picked.
    setPath(path);
    snapNodesChanged();

    // 5. Every point's colour by its magnitude.
    minColour = props->GetValue(kMinColour, minColour).value<QColor>();
    maxColour = props->GetValue(kMaxColour, maxColour).value<QColor>();
    vectorColours.clear();
    for (int i = 0; i < n; ++i) {
        const double m = std::hypot(vx[i], vy[i]);
        const double t = largest > smallest ? (m - smallest) / (largest - smallest) : 0.0;
        vectorColours << rampColour(minColour, maxColour, t);
    }
}

void GvCadItem32_ArrowField::dump(QStringList&) {}

void GvCadItem32_ArrowField::drawing(QPointF&) {}

// ---------------------------------------------------------------- sheet, output, paint

void GvCadItem32_ArrowField::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kMaxColour, kMinColour, kLength});
}

void GvCadItem32_ArrowField::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    for (int a = 0; a < arrowPaths.size(); ++a)
        wmf->AddPath(arrowPaths[a], vectorColours.value(arrowPoints[a]), double(lineWidth), 3);
}

void GvCadItem32_ArrowField::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintPreview(painter);
    const double scale = pixelScale(painter);
    painter->setBrush(Qt::NoBrush);
    for (int a = 0; a < arrowPaths.size(); ++a) {
        painter->setPen(linePen(vectorColours.value(arrowPoints[a]), scale));
        painter->drawPath(arrowPaths[a]);
    }
    paintGripsWhenSelected(painter, nodes);
}
