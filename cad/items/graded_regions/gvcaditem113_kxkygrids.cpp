/*
 * Keeps a pair of numbers per polygon node, shows both in one label as comma-separated text, and
 * gives out one component at a time for contours and value grids. Text is the exchange form: the
 * sheet's default, an edited label and the saved record all go through parseKxKy(), and label()
 * writes a pair back as text. An inserted node, an accepted edit or a new default changes the
 * pairs and then calls make(), which appends defaults where pairs are missing and rebuilds the
 * labels. A component number c selects the first number for 0 and the second for 1, and each has
 * its own contour item.
 */
#include "gvcaditem113_kxkygrids.h"

#include "gvcaditemregistry.h"
#include "gvgradedregion.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtextinputdialog.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(113, new GvCadItem113_KxKyGrids(nullptr));

namespace {

// These captions are also the property keys: makeProperty() passes them to the sheet, and
// propertyChanged() looks the boxes up by them.
const QString kShowKx = QStringLiteral("显示Kx等值线");
const QString kShowKy = QStringLiteral("显示Ky等值线");

using gvitem::num;

// One unusable number rules out the pair: (2, 0) fails on a logarithmic region because the second
// number is not above 0.
bool usablePair(double kx, double ky, bool logarithmic)
{
    return gvgraded::usable(kx, logarithmic) && gvgraded::usable(ky, logarithmic);
}

} // namespace

GvCadItem113_KxKyGrids::GvCadItem113_KxKyGrids(QGraphicsView* view)
    : GvGradedRegionItem(view, true)
{
    itemType = 113;
    setItemName(QStringLiteral("渐变区域(KxKy)"));
    makeProperty();
}

GvCadItem113_KxKyGrids::KxKy GvCadItem113_KxKyGrids::sheetDefault() const
{
    // Here the text is only split into its numbers; propertyChanged() is where a newly typed
    // default is tested and refused.
    KxKy v;
    gvgraded::parseKxKy(props->GetValue(gvgraded::kDefault, defaultValue).toString(), v.first,
                        v.second);
    return v;
}

QList<double> GvCadItem113_KxKyGrids::component(int c) const
{
    QList<double> out;
    for (const KxKy& v : values)
        out << (c == 0 ? v.first : v.second);
    return out;
}

// Returns the member itself by reference, so that showing or hiding works on the stored pointer
// and not on a copy.
QPointer<GvCadItem>& GvCadItem113_KxKyGrids::contourOf(int c)
{
    return c == 0 ? contourKx : contourKy;
}

// The order and the comma matter beyond display: this text is saved in the record, and
// stream_read() gives it to parseKxKy() to get the pair back.
QString GvCadItem113_KxKyGrids::label(const KxKy& v)
{
    return QStringLiteral("%1,%2").arg(num(v.first), num(v.second));
}

// ---------------------------------------------------------------- hand-over

void GvCadItem113_KxKyGrids::getValueGrids(GvValueGrids* grids, int c)
{
    // component() would take any number other than 0 as the second component, so others are turned
    // away here.
    if (c != 0 && c != 1)
        return;
    QStringList labels;
    // The labels carry the whole pair even though only component c is handed over.
    for (const KxKy& v : std::as_const(values))
        labels << label(v);
    gvgraded::handOver(*this, grids, component(c), sheetLogarithmic(), labels);
}

void GvCadItem113_KxKyGrids::getValues(QStringList& out) const
{
    out.clear();
    for (int i = 0; i < nodes.size() && i < textItems.size(); ++i)
        out << textItems.at(i)->toPlainText();
}

// ---------------------------------------------------------------- record

void GvCadItem113_KxKyGrids::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    // The labels' texts; a node without a label yet (never rebuilt) gives
    // its pair.
    QStringList shown;
    getValues(shown);
    // With 4 nodes, 2 labels and 3 pairs, entries 0 and 1 come from the labels, entry 2 from
    // values and entry 3 from the default.
    for (qsizetype i = shown.size(); i < nodes.size(); ++i)
        shown << label(i < values.size() ? values.at(i) : sheetDefault());
    *s << shown;
}

bool GvCadItem113_KxKyGrids::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Each text is at least its 32-bit length.
    qint32 n = 0;
    if (!GvStream::readCount(*s, n, sizeof(quint32)))
        return false;
    QList<KxKy> read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        QString text;
        *s >> text;
        if (!GvStream::ok(*s))
            return false;
        KxKy v;
        gvgraded::parseKxKy(text, v.first, v.second);
        read << v;
    }
    // The old pairs stay in place until every text has been read. If there are fewer pairs than
    // nodes, make() appends the rest.
    values = read;
    return true;
}

// ---------------------------------------------------------------- drawing

void GvCadItem113_KxKyGrids::make()
{
    // 1. Nothing below three nodes.
    const int n = int(nodes.size());
    if (n < 3)
        return;
    // 2. One pair per node.
    while (values.size() < n)
        values.append(sheetDefault());
    // Kept as the sheet's own text, not rebuilt from the parsed numbers, so a refused default is
    // replaced by exactly what stood there before.
    defaultValue = props->GetValue(gvgraded::kDefault, defaultValue).toString();
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << label(values.at(i));
    // 3. Outline, triangles, edges, stacking, a label per node; the contour
    //    displays follow.
    rebuildRegion(texts);
}

bool GvCadItem113_KxKyGrids::Drawing_AddNode(double x, double y)
{
    return gvgraded::appendNode(*this, values, QPointF(x, y), sheetDefault());
}

void GvCadItem113_KxKyGrids::insertNode(int index, QPointF point)
{
    if (!gvgraded::insertNode(*this, index, point))
        return;
    // Same position as the new node, one behind index: for index 0 the default pair goes to
    // position 1. A refused node returns above, which keeps the pairs matched to the nodes.
    gvgraded::insertValue(values, index + 1, sheetDefault());
    make();
    update();
}

// ---------------------------------------------------------------- contours

void GvCadItem113_KxKyGrids::Contour_Remove(int c)
{
    gvgraded::hideContour(contourOf(c));
}

void GvCadItem113_KxKyGrids::Contour_Show(int c)
{
    gvgraded::showContour(*this, component(c), sheetLogarithmic(), contourOf(c));
}

// ---------------------------------------------------------------- editing

void GvCadItem113_KxKyGrids::mousePressOntextItem(int index, QWidget* widget, QPoint screenPos)
{
    if (index < 0 || index >= nodes.size() || index >= textItems.size())
        return;
    // 1. The editor over the click, holding the label's text.
    editedLabel = index;
    auto* dialog = new GvTextInputDialog(widget);
    dialog->move(screenPos);
    dialog->setTextFocus();
    dialog->setText(textItems.at(index)->toPlainText());
    // 2. The text, if accepted.
    if (GvMsg::execModal(dialog) == QDialog::Accepted)
        textItemChenged(dialog->text());
    delete dialog;
}

void GvCadItem113_KxKyGrids::textItemChenged(QString text)
{
    const int i = editedLabel;
    if (i < 0 || i >= nodes.size() || i >= textItems.size())
        return;
    // Done before the tests because both refusals quote the old pair at i. A refused edit may
    // therefore lengthen the list, but only by the defaults make() would append anyway.
    while (values.size() <= i)
        values.append(sheetDefault());
    // A text without two numbers would become (0, 0) and stop all flow.
    KxKy v;
    if (!gvgraded::parseKxKy(text, v.first, v.second)) {
        gvgraded::refuse(gvgraded::notAPair(i, text, label(values.at(i))));
        return;
    }
    if (!usablePair(v.first, v.second, sheetLogarithmic())) {
        gvgraded::refuse(gvgraded::notPositive(i, text, label(values.at(i))));
        return;
    }
    // The label first takes the text as typed; make() then works out the label texts anew from the
    // stored pairs.
    textItems.at(i)->setPlainText(text);
    values[i] = v;
    make();
}

// ---------------------------------------------------------------- sheet

void GvCadItem113_KxKyGrids::propertyChanged(QString name)
{
    const int n = int(std::min(nodes.size(), values.size()));
    // A logarithmic region takes only values above 0, and the default must
    // hold two numbers: a change that breaks either is refused and undone.
    if (name == gvgraded::kLog && sheetLogarithmic()) {
        // For pairs (1, 2) and (3, 0) this ends as 1, because the second number of node 1 is not
        // above 0. If it stays -1, the default is at fault and the message quotes that instead.
        int bad = -1;
        for (int i = 0; i < n && bad < 0; ++i) {
            if (!usablePair(values.at(i).first, values.at(i).second, true))
                bad = i;
        }
        const KxKy d = sheetDefault();
        if (bad >= 0 || !usablePair(d.first, d.second, true)) {
            gvgraded::refuse(gvgraded::logRefused(bad, label(bad >= 0 ? values.at(bad) : d)));
            props->setPropertyValue_noSignal(gvgraded::kLog, false);
            return;
        }
    }
    if (name == gvgraded::kDefault) {
        const QString typed = props->GetValue(gvgraded::kDefault).toString();
        KxKy d;
        // Stays empty when the typed default is good. The pair test runs first, since without two
        // numbers there is nothing to compare with 0.
        QString why;
        if (!gvgraded::parseKxKy(typed, d.first, d.second))
            why = gvgraded::notAPair(-1, typed, defaultValue);
        else if (!usablePair(d.first, d.second, sheetLogarithmic()))
            why = gvgraded::notPositive(-1, typed, defaultValue);
        if (!why.isEmpty()) {
            gvgraded::refuse(why);
            // Put back without a signal, so this method is not entered again for its own
            // correction.
            props->setPropertyValue_noSignal(gvgraded::kDefault, defaultValue);
            return;
        }
    }

    // 1. The contour displays follow the sheet.
    for (int c = 0; c < 2; ++c) {
        const QString& caption = c == 0 ? kShowKx : kShowKy;
        if (props->GetValue(caption).toBool()) {
            if (name == caption)
                gvgraded::sayIfNoContourClass();
            Contour_Show(c);
        } else {
            Contour_Remove(c);
        }
    }
    // 2. Triangles and a logarithmic display change the drawing.
    if (name == gvgraded::kShowMesh || name == gvgraded::kLog)
        make();
    // 3. A new default is every node's pair.
    if (name == gvgraded::kDefault) {
        const KxKy d = sheetDefault();
        // The new default replaces pairs edited at single nodes too, and make() then shows it in
        // the labels.
        for (KxKy& v : values)
            v = d;
        make();
        update();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem113_KxKyGrids::makeProperty()
{
    // A text property, because the default holds two numbers in one entry.
    makeRegionSheet(defaultValue, PropertyData::TextProperty, {kShowKx, kShowKy});
}
