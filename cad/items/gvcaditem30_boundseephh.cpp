/*
 * Boundary line of type 30 that carries a water head for each of many named conditions. Names,
 * heads and mark offsets are parallel lists in which the index identifies the condition. The
 * property sheet holds the heads as text rows keyed by condition name; refreshHeads() and levels()
 * pull them back into caseHeads before use. getHH() hands the heads to a caller, levels() supplies
 * the marks to draw, and the stream methods store and restore the three lists.
 */
#include "gvcaditem30_boundseephh.h"

#include "gvcaditemregistry.h"
#include "gvglobal.h"
#include "gvitemtools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "propertydata.h"

#include <QDataStream>
#include <QDebug>

#include <cmath>
#include <limits>

GV_REGISTER_CAD_ITEM(30, new GvCadItem30_BoundSeepHH(text, nullptr));

namespace {

// Conditions added after the given ones.
const int kSpareConditions = 20;

// The head of a head text: false for an empty text or one that is no
// finite number.
bool headOf(const QString& text, double& H)
{
    if (text.trimmed().isEmpty())
        return false;
    H = text.toDouble();
    return std::isfinite(H);
}

} // namespace

GvCadItem30_BoundSeepHH::GvCadItem30_BoundSeepHH(QString text, QGraphicsView* view)
    : GvSeepLevelsLine(view)
{
    for (const auto& [name, head] : gvseepbound::textPairs(text)) {
        caseNames << name;
        caseHeads << head;
    }
    // Taken before the loop because caseNames grows inside it. With 3 given pairs the spare
    // conditions are numbered 3 to 22.
    const int given = int(caseNames.size());
    for (int i = 0; i < kSpareConditions; ++i) {
        caseNames << QString::fromUtf8("工况%1").arg(given + i);
        caseHeads << QString();
    }
    // One offset per condition, spares included, keeps this list in step with the names.
    for (qsizetype i = 0; i < caseNames.size(); ++i)
        symbolOffsets << 7 * textHeight;
    addTextItems(int(caseNames.size()));
    itemType = 30;
    setItemName(QString::fromUtf8("稳定渗流边界(多工况)"));
    makeProperty();
    // Condition names can be edited in the sheet; PropertyNameChanged() carries a new name into
    // caseNames.
    props->setPNameEditable(true);
}

// Brings caseHeads up to date from the sheet, falling back to the stored head where a row is not
// found. Numbers are rewritten with six significant digits, so 1234.5678 becomes "1234.57"; blank
// text becomes an empty string.
void GvCadItem30_BoundSeepHH::refreshHeads()
{
    for (qsizetype i = 0; i < caseNames.size(); ++i) {
        const QString text = props->GetValue(caseNames.at(i), caseHeads.value(i)).toString();
        const QString head = text.trimmed().isEmpty()
                                 ? QString()
                                 : QString::number(text.toDouble(), 'g', 6);
        // If caseHeads is shorter than caseNames, i equals its size when the end is reached, so
        // appending puts the head at the right index.
        if (i < caseHeads.size())
            caseHeads[i] = head;
        else
            caseHeads << head;
    }
}

// Heads 12, blank, 15 and blanks after that give three entries: 12, NaN, 15. If no condition has a
// head, last stays -1 and both lists come back empty. Callers must test for NaN before
// calculating.
void GvCadItem30_BoundSeepHH::getHH(QStringList& names, QList<double>& heads)
{
    names.clear();
    heads.clear();
    refreshHeads();
    // Up to the last condition with a head; the ones before it without a
    // head hold their condition's place.
    int last = -1;
    double H = 0;
    for (qsizetype i = 0; i < caseNames.size(); ++i) {
        if (!caseNames.at(i).trimmed().isEmpty() && headOf(caseHeads.value(i), H))
            last = int(i);
    }
    for (int i = 0; i <= last; ++i) {
        // A blank name counts as no head here too, even if its row holds a number.
        const bool has = !caseNames.at(i).trimmed().isEmpty() && headOf(caseHeads.value(i), H);
        names << caseNames.at(i);
        heads << (has ? H : std::numeric_limits<double>::quiet_NaN());
    }
}

QList<GvSeepLevelsLine::Level> GvCadItem30_BoundSeepHH::levels()
{
    // A condition without a head gets no level.
    QList<Level> list;
    for (qsizetype i = 0; i < caseNames.size(); ++i) {
        const QString text = props->GetValue(caseNames.at(i), caseHeads.value(i)).toString();
        const QString head = text.trimmed();
        // Keeps the text as entered, without the six-digit rounding of refreshHeads().
        if (i < caseHeads.size())
            caseHeads[i] = head.isEmpty() ? QString() : text;
        double H = 0;
        if (!headOf(head, H))
            continue;
        // The level carries the condition's own index, so skipped conditions do not shift the
        // later ones. A head of 12.5 is labelled "12.50m," followed by the name.
        list.append({int(i), H,
                     QString::number(H, 'f', 2) + QLatin1Char('m') + QLatin1Char(',')
                         + caseNames.at(i)});
    }
    return list;
}

// ---------------------------------------------------------------- record

void GvCadItem30_BoundSeepHH::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvseepbound::writeStrings(*s, caseNames);
    gvseepbound::writeStrings(*s, caseHeads);
    // The names go out twice; stream_read() expects both copies, so this order may only change
    // together with the reader.
    gvseepbound::writeStrings(*s, caseNames);
    gvseepbound::writeDoubles(*s, symbolOffsets);
}

bool GvCadItem30_BoundSeepHH::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Files before 7.7 hold the heads as numbers. A version of 0 is no
    // file's: the record was made in this session (undo, clipboard) and
    // has the present form.
    const double version = GvGlobal::AppCurrentFileVersion;
    const bool numbers = version > 0 && version < 7.7;
    QStringList names, heads, names2;
    QList<double> offsets;
    bool ok = gvseepbound::readStrings(*s, names);
    if (ok && numbers) {
        QList<double> values;
        ok = gvseepbound::readDoubles(*s, values);
        // Old numeric heads become text in the same six-digit form refreshHeads() produces.
        for (double v : std::as_const(values))
            heads << QString::number(v, 'g', 6);
    } else if (ok) {
        ok = gvseepbound::readStrings(*s, heads);
    }
    ok = ok && gvseepbound::readStrings(*s, names2) && gvseepbound::readDoubles(*s, offsets);
    if (!ok) {
        setReadFault(QStringLiteral("its conditions, heads or mark offsets are damaged"));
        return false;
    }
    // The lists are replaced only after all four reads succeed, so a damaged record leaves the
    // previous conditions in place.
    caseNames = names2;
    caseHeads = heads;
    symbolOffsets = offsets;
    // Text items are only ever added here; a record with fewer conditions leaves the surplus ones.
    if (textItems.size() < caseNames.size())
        addTextItems(int(caseNames.size() - textItems.size()));
    return true;
}

void GvCadItem30_BoundSeepHH::propertyChanged(QString name)
{
    if (caseNames.contains(name)) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem30_BoundSeepHH::PropertyNameChanged(int index, QString oldName, QString newName)
{
    Q_UNUSED(index);
    qDebug() << "propertyNameChanged" << oldName << newName;
    // The sheet is searched by name, so caseNames must follow the rename before make() runs. With
    // duplicate names the first match is renamed.
    const qsizetype i = caseNames.indexOf(oldName);
    if (i < 0)
        return;
    caseNames[i] = newName;
    make();
}

void GvCadItem30_BoundSeepHH::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    props->addGroup(QString::fromUtf8("计算"));
    // The row name is the key by which the heads are fetched later.
    for (qsizetype i = 0; i < caseNames.size(); ++i)
        props->addProperty(caseNames.at(i), caseHeads.value(i), PropertyData::TextProperty, true,
                           true, QString(), true);
}
