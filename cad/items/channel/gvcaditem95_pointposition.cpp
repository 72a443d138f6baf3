/*
 * Draws a named point as a flag, with node 0 as the marked point and node 1 placing the text. The
 * sheet holds the name, and make() reads it back on every rebuild. The label is placed first
 * because the flag is measured from its box.
 */
#include "gvcaditem95_pointposition.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"

GV_REGISTER_CAD_ITEM(95, new GvCadItem95_PointPosition(text));

namespace {

const QString kName = QString::fromUtf8("名称");

} // namespace

GvCadItem95_PointPosition::GvCadItem95_PointPosition(QString value)
    : GvCadItem90_PointH({95, "位置与名称", "名称", PropertyData::TextProperty, ""}, QString())
{
    color = QColor(255, 0, 0);
    textColor = color;
    makeProperty();
    // Needs the sheet row that makeProperty() adds; an empty value leaves the default "P1".
    if (!value.isEmpty())
        props->setPropertyValue_noSignal(kName, value);
}

void GvCadItem95_PointPosition::make()
{
    path = QPainterPath();
    if (nodes.size() >= 2) {
        valueText = props->GetValue(kName).toString();
        const QPolygonF box = placeLabel(valueText, nodes[1]);
        // A pole from the point to 0.6 text boxes below the text's base
        // line, the flag under the text, and a square at the point.
        const QLineF base = gvitem::labelBaseLine(textItems.value(0));
        const QPointF a = base.p1(), b = base.p2();
        const double h = QLineF(box.value(1), box.value(2)).length();
        // Scene y grows downwards, so adding lowers the foot: with a.y = -6 and h = 2 it lies at
        // -4.8.
        const QPointF foot(a.x(), a.y() + 0.6 * h);
        path.moveTo(nodes[0]);
        path.lineTo(foot);
        path.moveTo(foot);
        path.lineTo(b);
        path.lineTo(a);
        path.lineTo(foot);
        const double side = 0.5 * h;
        path.addRect(QRectF(nodes[0] - QPointF(side / 2, side / 2), QSizeF(side, side)));
        edges = {QLineF(nodes[0], foot), QLineF(foot, b), QLineF(b, a)};
    }
    // With fewer than two nodes this sets an empty path.
    setPath(path);
}

void GvCadItem95_PointPosition::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("名称", QString("P1"), PropertyData::TextProperty);
}
