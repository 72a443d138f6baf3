/*
 * Keeps one sheet value per node and turns nodes and values into a drawn diagram and into segment
 * loads. Edits from the sheet, from a label or from set() end in make(), which reads the values
 * back from the sheet, so the sheet is the one store of values. For the analysis, makeBcLoad()
 * first checks the numbers and then calls the virtual getLoad(), which lets a derived item supply
 * another load. The value prefix and the valuesAreLoad flag adapt the labels and entries to
 * derived items.
 */
#include "gvcaditem21_loadq.h"

#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvdoubleinputdialog.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvmsg.h"
#include "gvoutlinetools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(21, new GvCadItem21_Loadq(nullptr));

namespace {

const QString kRatio = QString::fromUtf8("绘制比例");
const QString kValues = QString::fromUtf8("分布荷载(KPa)");

// A factor and a width above 0: below, the load would turn round; at 0 it
// vanishes. (The values themselves may pull: their sign is a direction.)
const gvloaditem::NumberRules& loadRules()
{
    using gvloaditem::Bound;
    static const gvloaditem::NumberRules rules{{"分项系数", Bound::Positive}, {"作用宽度(m)", Bound::Positive}};
    return rules;
}

// "<caption>=<value>..." of the first value of the group that is no finite
// number; empty when all are.
QString brokenValue(const PropertyData* props)
{
    // A sheet without this group has nothing to check and counts as unbroken.
    if (!props->isGroupName(kValues))
        return QString();
    // Limited to the last entry of the sheet, so the loop cannot index past it.
    const int last = std::min(props->groupEndIndex(kValues), props->count() - 1);
    for (int i = props->groupStartIndex(kValues); i <= last; ++i) {
        const QVariant value = props->GetValuebyIndex(i, QVariant());
        bool ok = false;
        const double v = value.toDouble(&ok);
        // Both tests are needed: "abc" fails the conversion, while "inf" and "nan" convert well
        // and are caught only by isfinite.
        if (!ok || !std::isfinite(v))
            return QStringLiteral("%1的%2%3不是有限数值").arg(kValues, props->GetName(i), value.toString());
    }
    return QString();
}

} // namespace

GvCadItem21_Loadq::GvCadItem21_Loadq(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 21;
    setItemName(QString::fromUtf8("分布荷载(KPa)"));
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(Qt::gray);
    valuePrefix = QStringLiteral("q_");
    editedText = -1;
    // Called from a constructor, this reaches the version of this class, not an override. A
    // derived item therefore calls its own makeProperty again and clears the sheet first.
    makeProperty();
}

QString GvCadItem21_Loadq::varName(int i)
{
    return valuePrefix + QString::number(i) + QLatin1Char('=');
}

QList<double> GvCadItem21_Loadq::getValues()
{
    QList<double> values;
    values.reserve(nodes.size());
    // One value per node in node order, so index i serves both lists.
    for (int i = 0; i < nodes.size(); ++i)
        values << gvloaditem::sheetNumber(props, varName(i));
    return values;
}

void GvCadItem21_Loadq::set(QList<QPointF> points, QList<double> values, int yFactor)
{
    // A yFactor of -1 mirrors the points between y up and y down: (3, 5) becomes the node (3, -5).
    nodes.clear();
    for (const QPointF& p : std::as_const(points))
        nodes << QPointF(p.x(), yFactor * p.y());
    // Values go to the end of their group even when others follow it.
    const QString group = props->isGroupName(kValues) ? kValues : QString();
    for (int i = 0; i < nodes.size(); ++i) {
        if (!props->hasPropertyName(varName(i)))
            props->addProperty(varName(i), values.value(i, 0.0), PropertyData::RealProperty, true,
                               true, group, true);
    }
    make();
}

void GvCadItem21_Loadq::setSymbolRatio(double r)
{
    // Without the signal propertyChanged does not run; the new scale shows after the next make().
    props->setPropertyValue_noSignal(kRatio, r);
}

// ---------------------------------------------------------------- rebuild

void GvCadItem21_Loadq::make()
{
    makeDiagram(0);
}

void GvCadItem21_Loadq::makeDiagram(int mode)
{
    // 1. A label per node.
    if (textItems.size() < nodes.size())
        addTextItems(int(nodes.size() - textItems.size()));
    // 2. Values and scale.
    gvloaditem::acceptValues(props, loadRules(), acceptedValues);
    const QList<double> values = getValues();
    double ratio = gvloaditem::sheetNumber(props, kRatio);
    // A scale of 0 would flatten the diagram onto the line. With 0.0001 a value of 100 still gets
    // an ordinate of 0.01.
    if (ratio == 0)
        ratio = 0.0001;
    const double h = textHeight;
    // 3. The diagram.
    path = path_loadDiagram(nodes, values, ratio, mode, 1.5 * h);
    setPath(path);
    // 4. Edges.
    edges = gvoutline::edgesOf(nodes, false);
    // 5. Labels along the ordinates; spare labels stay hidden.
    placeValueLabels(values, ratio, mode);
    update();
}

void GvCadItem21_Loadq::placeValueLabels(const QList<double>& values, double ratio, int mode)
{
    const double h = textHeight;
    const int n = int(nodes.size());
    // Heads clear valuesAreLoad, so a head of 0 keeps its label, where a load of zeros shows none.
    const bool noLoad = valuesAreLoad && std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; });
    for (int i = 0; i < textItems.size(); ++i) {
        QGraphicsTextItem* label = textItems.at(i);
        if (i >= n || n < 2 || noLoad) {
            label->hide();
            continue;
        }
        // Each node takes the segment that starts at it; the last node has none and takes the one
        // that ends there. With three nodes, nodes 1 and 2 both use segment 1-2.
        const QLineF seg = i + 1 < n ? QLineF(nodes[i], nodes[i + 1]) : QLineF(nodes[i - 1], nodes[i]);
        const double L = seg.length();
        // A segment of no length gets a zero normal instead of a division by 0, and its label then
        // stays at the node.
        const QPointF normal = L > 0 ? QPointF(seg.dy() / L, -seg.dx() / L) : QPointF();
        // The sign of the value is dropped, so a negative value has its label on the same side.
        // For a segment running along +x, scale 0.1 and value 100 give d = 10, the normal (0, -1)
        // and an outer point at y + 10.
        const double d = std::fabs(ratio * values[i]);
        const QPointF outer = mode == 1 ? QPointF(nodes[i].x(), nodes[i].y() - d * normal.y())
                                        : nodes[i] - d * normal;
        label->show();
        placeTextAlongLine(label, nodes[i], outer, gvitem::num(values[i]), h, 0, 1);
    }
}

void GvCadItem21_Loadq::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem21_Loadq::Drawing_AddNode(double x, double y)
{
    const QString group = props->isGroupName(kValues) ? kValues : QString();
    // The node is not in the list yet, so its index is the present count: with two nodes the new
    // entry is "q_2=".
    return gvitem::appendValueNode(*this, QPointF(x, y), varName(int(nodes.size())), group);
}

bool GvCadItem21_Loadq::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem21_Loadq::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, gvslope::openPath);
}

void GvCadItem21_Loadq::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

// ---------------------------------------------------------------- values in place

void GvCadItem21_Loadq::mousePressOntextItem(int index, QWidget* widget, QPoint screenPos)
{
    // Spare labels can outnumber the nodes; an index without a node has no value to edit.
    if (index < 0 || index >= nodes.size() || index >= textItems.size())
        return;
    // 1.-2. The editor at the click, holding the label's value.
    editedText = index;
    auto* dialog = new GvDoubleInputDialog(widget);
    dialog->move(screenPos);
    dialog->setFocus();
    dialog->setValue(textItems.at(index)->toPlainText().toDouble());
    // 3. An accepted value is one undo step.
    if (GvMsg::execModal(dialog) == QDialog::Accepted && std::isfinite(dialog->value())) {
        // The undo step is opened before the value changes, and only here, so a cancelled dialog
        // or a number that is not finite leaves no step behind.
        undoAddStep();
        undoRegister(GvCadUndo::Kind::Modified);
        textItemChenged(dialog->value());
    }
    delete dialog;
    // Back to "no label edited", which makes a later textItemChenged do nothing.
    editedText = -1;
}

void GvCadItem21_Loadq::textItemChenged(double value)
{
    if (editedText < 0)
        return;
    // Set without a signal, as the rebuild follows directly; the signal is not needed to trigger
    // it.
    props->setPropertyValue_noSignal(varName(editedText), value);
    make();
}

QList<QGraphicsTextItem*>* GvCadItem21_Loadq::GetTextItems()
{
    return &textItems;
}

void GvCadItem21_Loadq::propertyChanged(QString name)
{
    // Comes before any rebuild: a refused edit must not reach make(), which takes the sheet's
    // factor and width as accepted.
    if (gvloaditem::refuseEdit(*this, loadRules(), acceptedValues, name))
        return;
    if (name == kRatio || (name.contains(valuePrefix) && name.contains(QLatin1Char('=')))) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

// ---------------------------------------------------------------- loads

void GvCadItem21_Loadq::segmentLoad(LoadOnSegs& load, int type, bool vertical)
{
    // Must run before load.factor is read below.
    gvloaditem::loadHead(props, load, type);
    QList<QVariant> q;
    // Values are matched to nodes by their position in the group, not by name, so the entries must
    // stand in node order.
    props->GetGroupPropertyList(kValues, &q);
    const double f = load.factor;
    const QList<QPointF> p = GetCoor(true);
    for (int i = 0; i + 1 < p.size(); ++i) {
        const QLineF seg(p[i], p[i + 1]);
        const double L = seg.length();
        // Direction cosines; a vertical load is f q c per unit of length.
        const double c = L > 0 ? seg.dx() / L : 0.0;
        const double s = L > 0 ? seg.dy() / L : 0.0;
        // Example for a vertical load of 100 with f = 1 on a segment with dx = 4, dy = 3: c = 0.8
        // and s = 0.6 give 64 normal and 48 tangential. Together that is 80 per unit of length,
        // over length 5 a total of 400, the same as 100 over the horizontal 4.
        const double n = vertical ? f * c * c : f;
        const double t = vertical ? f * c * s : 0.0;
        const double q1 = gvloaditem::finiteOr0(q.value(i).toDouble());
        const double q2 = gvloaditem::finiteOr0(q.value(i + 1).toDouble());
        // One entry goes into each of the five lists per segment, so they stay parallel.
        load.segments << seg;
        load.qnStart << n * q1;
        load.qnEnd << n * q2;
        load.qtStart << t * q1;
        load.qtEnd << t * q2;
    }
}

void GvCadItem21_Loadq::getLoad(LoadOnSegs& load)
{
    segmentLoad(load, 7, false);
}

void GvCadItem21_Loadq::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // A number no load can have: no load rather than a wrong one.
    QString bad = gvloaditem::brokenRule(*this, loadRules());
    // The node values are checked only when factor and width have passed, so one fault is reported
    // at a time. This must precede getLoad: segmentLoad turns a value that is not finite into 0
    // and would hide it.
    if (bad.isEmpty()) {
        bad = brokenValue(props);
        if (!bad.isEmpty())
            bad = gvloaditem::messageName(*this) + QStringLiteral(": ") + bad;
    }
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",分布荷载不能计算"));
        return;
    }
    LoadOnSegs segs;
    getLoad(segs);
    load->segLoads.append(segs);
}

// ---------------------------------------------------------------- sheet, paint

void GvCadItem21_Loadq::makeProperty()
{
    // Empties the sheet, node values included; those entries come back only through set() or
    // Drawing_AddNode.
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    add("绘制比例", 0.1, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("作用宽度(m)", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    props->addGroup(kValues);
    // Records the defaults as accepted, so the first refused edit has a value to return to.
    gvloaditem::acceptValues(props, loadRules(), acceptedValues);
}

void GvCadItem21_Loadq::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                              QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvslope::paintGrips(painter, gripPen, nodes, 0);
}
