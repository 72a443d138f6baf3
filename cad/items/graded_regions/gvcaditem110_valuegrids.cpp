/*
 * Keeps one number per polygon node in step with the labels, the property sheet, the contour lines
 * and the saved record. An inserted node, an edited label or a new default changes the values and
 * then calls make(), which appends defaults for nodes that have no value yet and rebuilds the
 * drawing with new label texts. Nodes, labels and values can differ in length until that rebuild,
 * so loops over them stop at the shorter list. Values, defaults and the logarithmic switch are
 * tested before they are kept; a refused change leaves the old value standing.
 */
#include "gvcaditem110_valuegrids.h"

#include "gvcaditemregistry.h"
#include "gvgradedregion.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtextinputdialog.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(110, new GvCadItem110_ValueGrids(nullptr));

namespace {

// The caption is also the property's key: makeProperty() gives it to the sheet and
// propertyChanged() compares names with it.
const QString kShowContour = QStringLiteral("显示等值线");

using gvitem::num;

} // namespace

GvCadItem110_ValueGrids::GvCadItem110_ValueGrids(QGraphicsView* view)
    : GvGradedRegionItem(view, false)
{
    itemType = 110;
    setItemName(QStringLiteral("渐变区域"));
    // A virtual call in a constructor runs this class's version, with the settings as they are
    // now. A derived class that changes defaultValue or logarithmic has to call makeProperty()
    // again in its own constructor.
    makeProperty();
}

double GvCadItem110_ValueGrids::sheetDefault() const
{
    return props->GetValue(gvgraded::kDefault, defaultValue).toDouble();
}

QStringList GvCadItem110_ValueGrids::labelTexts() const
{
    QStringList texts;
    for (int i = 0; i < nodes.size() && i < values.size(); ++i)
        texts << num(values.at(i));
    return texts;
}

// ---------------------------------------------------------------- hand-over

void GvCadItem110_ValueGrids::getValueGrids(GvValueGrids* grids)
{
    gvgraded::handOver(*this, grids, values, sheetLogarithmic(), labelTexts());
}

// Takes the numbers from the label texts, not from values, so the record holds them with the
// precision the labels show.
void GvCadItem110_ValueGrids::getValues(QList<double>& out) const
{
    out.clear();
    for (int i = 0; i < nodes.size() && i < textItems.size(); ++i)
        out << textItems.at(i)->toPlainText().toDouble();
}

// ---------------------------------------------------------------- record

void GvCadItem110_ValueGrids::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    // The values as the labels show them; a node without a label yet
    // (never rebuilt) gives its value.
    QList<double> shown;
    getValues(shown);
    // With 5 nodes, 3 labels and 4 values, the labels give entries 0 to 2, values gives entry 3
    // and the sheet's default gives entry 4, so the list always ends up with one number per node.
    for (qsizetype i = shown.size(); i < nodes.size(); ++i)
        shown << (i < values.size() ? values.at(i) : sheetDefault());
    *s << shown;
}

bool GvCadItem110_ValueGrids::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    qint32 n = 0;
    if (!GvStream::readCount(*s, n, sizeof(double)))
        return false;
    QList<double> read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double v = 0.0;
        *s >> v;
        // The stream is tested first, so that a failed read is not reported as a bad number.
        // Marking the stream corrupt sends the bad number through the same exit as a failed read.
        if (GvStream::ok(*s) && !std::isfinite(v)) {
            setReadFault(QStringLiteral("its value %1 is no finite number").arg(i));
            s->setStatus(QDataStream::ReadCorruptData);
        }
        if (!GvStream::ok(*s))
            return false;
        read << v;
    }
    // Replaced only after the last number has been read, so a failure on the way leaves the old
    // values as they were. A list shorter than the nodes is filled up by make().
    values = read;
    return true;
}

// ---------------------------------------------------------------- drawing

void GvCadItem110_ValueGrids::make()
{
    // 1. Nothing below three nodes.
    const int n = int(nodes.size());
    if (n < 3)
        return;
    // 2. One value per node.
    while (values.size() < n)
        values.append(sheetDefault());
    defaultValue = sheetDefault();
    // 3. Outline, triangles, edges, stacking, a label per node; the contour
    //    display follows.
    rebuildRegion(labelTexts());
}

bool GvCadItem110_ValueGrids::Drawing_AddNode(double x, double y)
{
    return gvgraded::appendNode(*this, values, QPointF(x, y), sheetDefault());
}

void GvCadItem110_ValueGrids::insertNode(int index, QPointF point)
{
    if (!gvgraded::insertNode(*this, index, point))
        return;
    // The value list changes only after the node was accepted. The position is index + 1, matching
    // a node placed behind node index: for index 2 the default goes to position 3.
    gvgraded::insertValue(values, index + 1, sheetDefault());
    make();
    update();
}

// ---------------------------------------------------------------- contours

void GvCadItem110_ValueGrids::Contour_Remove()
{
    gvgraded::hideContour(contour);
}

void GvCadItem110_ValueGrids::Contour_Show()
{
    gvgraded::showContour(*this, values, sheetLogarithmic(), contour);
}

// ---------------------------------------------------------------- editing

void GvCadItem110_ValueGrids::mousePressOntextItem(int index, QWidget* widget, QPoint screenPos)
{
    if (index < 0 || index >= nodes.size() || index >= textItems.size())
        return;
    // 1. The editor over the click, holding the label's value.
    editedLabel = index;
    auto* dialog = new GvTextInputDialog(widget);
    dialog->move(screenPos);
    dialog->setTextFocus();
    dialog->setNumber(textItems.at(index)->toPlainText().toDouble());
    // 2. A text that is no number is refused, not read as 0.
    if (GvMsg::execModal(dialog) == QDialog::Accepted) {
        bool ok = false;
        const double value = dialog->number(&ok);
        const double old = index < values.size() ? values.at(index) : sheetDefault();
        if (!ok || !std::isfinite(value))
            gvgraded::refuse(gvgraded::notANumber(index, dialog->text(), num(old)));
        else
            textItemChenged(old, value);
    }
    delete dialog;
}

void GvCadItem110_ValueGrids::textItemChenged(double old, double value)
{
    const int i = editedLabel;
    if (i < 0 || i >= nodes.size() || i >= textItems.size())
        return;
    // Tested before the label or the list is touched, so a refusal has nothing to undo.
    if (!gvgraded::usable(value, sheetLogarithmic())) {
        gvgraded::refuse(gvgraded::notPositive(i, num(value), num(old)));
        return;
    }
    textItems.at(i)->setPlainText(num(value));
    // Editing label 4 while only 2 values exist appends three defaults, which makes index 4 valid
    // for the assignment below.
    while (values.size() <= i)
        values.append(sheetDefault());
    values[i] = value;
    make();
}

// ---------------------------------------------------------------- sheet

void GvCadItem110_ValueGrids::propertyChanged(QString name)
{
    const int n = int(std::min(nodes.size(), values.size()));
    // A logarithmic region takes only values above 0: a switch to it with
    // such a value, or such a default, is refused and switched back.
    if (name == gvgraded::kLog && sheetLogarithmic()) {
        // Stays -1 when every node value fits, and then the message is about the default. For
        // values 3, 0, 5 the search stops with bad = 1, the first value not above 0.
        int bad = -1;
        for (int i = 0; i < n && bad < 0; ++i) {
            if (!gvgraded::usable(values.at(i), true))
                bad = i;
        }
        const double d = sheetDefault();
        if (bad >= 0 || !gvgraded::usable(d, true)) {
            gvgraded::refuse(gvgraded::logRefused(bad, num(bad >= 0 ? values.at(bad) : d)));
            // Switched back without a signal, so the refusal does not start another round of
            // propertyChanged(). The return leaves contours and drawing as they were.
            props->setPropertyValue_noSignal(gvgraded::kLog, false);
            return;
        }
    }
    if (name == gvgraded::kDefault && !gvgraded::usable(sheetDefault(), sheetLogarithmic())) {
        gvgraded::refuse(gvgraded::notPositive(-1, num(sheetDefault()), num(defaultValue)));
        props->setPropertyValue_noSignal(gvgraded::kDefault, defaultValue);
        return;
    }

    // 1. The contour display follows the sheet.
    if (props->GetValue(kShowContour).toBool()) {
        // The notice belongs to a change of this box alone; otherwise it would come again with
        // every other property changed while contours are on.
        if (name == kShowContour)
            gvgraded::sayIfNoContourClass();
        Contour_Show();
    } else {
        Contour_Remove();
    }
    // 2. Triangles and a logarithmic display change the drawing.
    if (name == gvgraded::kShowMesh || name == gvgraded::kLog)
        make();
    // 3. A new default is every node's value.
    if (name == gvgraded::kDefault) {
        const double d = sheetDefault();
        // Values edited at single nodes are overwritten as well.
        for (double& v : values)
            v = d;
        make();
        update();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem110_ValueGrids::makeProperty()
{
    makeRegionSheet(defaultValue, PropertyData::RealProperty, {kShowContour});
}
