#include "gvcaditem30_boundseephh.h"

#include "gvcaditemregistry.h"
#include "gvglobal.h"
#include "gvitemtools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "propertydata.h"

#include <QDataStream>
#include <QIODevice>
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
    // Spare conditions numbered on from the given ones; a number whose name
    // is given already is passed over, or its sheet entry would take the
    // spare's empty head in place of the given one.
    int number = int(caseNames.size());
    for (int i = 0; i < kSpareConditions; ++i) {
        QString name = QString::fromUtf8("工况%1").arg(number++);
        while (caseNames.contains(name))
            name = QString::fromUtf8("工况%1").arg(number++);
        caseNames << name;
        caseHeads << QString();
    }
    for (qsizetype i = 0; i < caseNames.size(); ++i)
        symbolOffsets << 7 * textHeight;
    addTextItems(int(caseNames.size()));
    itemType = 30;
    setItemName(QString::fromUtf8("稳定渗流边界(多工况)"));
    makeProperty();
    props->setPNameEditable(true);
}

void GvCadItem30_BoundSeepHH::refreshHeads()
{
    for (qsizetype i = 0; i < caseNames.size(); ++i) {
        const QString text = props->GetValue(caseNames.at(i), caseHeads.value(i)).toString();
        const QString head = text.trimmed().isEmpty()
                                 ? QString()
                                 : QString::number(text.toDouble(), 'g', 6);
        if (i < caseHeads.size())
            caseHeads[i] = head;
        else
            caseHeads << head;
    }
}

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
        if (i < caseHeads.size())
            caseHeads[i] = head.isEmpty() ? QString() : text;
        double H = 0;
        if (!headOf(head, H))
            continue;
        list.append({int(i), H, gvseepbound::levelLabel(QString::number(H, 'f', 2) + QLatin1Char('m'), caseNames.at(i))});
    }
    return list;
}

// ---------------------------------------------------------------- record

void GvCadItem30_BoundSeepHH::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvseepbound::writeStrings(*s, caseNames);
    gvseepbound::writeStrings(*s, caseHeads);
    gvseepbound::writeStrings(*s, caseNames);
    gvseepbound::writeDoubles(*s, symbolOffsets);
}

bool GvCadItem30_BoundSeepHH::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Files before 7.7 hold the heads as numbers. The version only says
    // which form to try first: it is that of the last file read, while undo
    // and the clipboard hold records of the present form. The writer puts
    // the names in twice, so a form that reads two equal lists is the one;
    // else the first form that reads at all.
    const double version = GvGlobal::AppCurrentFileVersion;
    const bool numbersFirst = version > 0 && version < 7.7;
    QIODevice* device = s->device();
    const qint64 start = device && !device->isSequential() ? device->pos() : -1;
    Tail a = readTail(*s, numbersFirst);
    const qint64 endA = device ? device->pos() : -1;
    Tail chosen = a;
    if (!(a.read && a.sameNames) && start >= 0 && device->seek(start)) {
        s->resetStatus();
        const Tail b = readTail(*s, !numbersFirst);
        if (b.read && (b.sameNames || !a.read)) {
            chosen = b;
        } else if (a.read && device->seek(endA)) {
            s->resetStatus();
        } else {
            chosen = Tail();
        }
    }
    if (!chosen.read) {
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        setReadFault(QStringLiteral("its conditions, heads or mark offsets are damaged"));
        return false;
    }
    caseNames = chosen.names;
    caseHeads = chosen.heads;
    symbolOffsets = chosen.offsets;
    if (textItems.size() < caseNames.size())
        addTextItems(int(caseNames.size() - textItems.size()));
    return true;
}

GvCadItem30_BoundSeepHH::Tail GvCadItem30_BoundSeepHH::readTail(QDataStream& s, bool numbers)
{
    Tail t;
    QStringList first;
    bool ok = gvseepbound::readStrings(s, first);
    if (ok && numbers) {
        QList<double> values;
        ok = gvseepbound::readDoubles(s, values);
        for (double v : std::as_const(values))
            t.heads << QString::number(v, 'g', 6);
    } else if (ok) {
        ok = gvseepbound::readStrings(s, t.heads);
    }
    // The reader takes the second name list.
    t.read = ok && gvseepbound::readStrings(s, t.names) && gvseepbound::readDoubles(s, t.offsets);
    t.sameNames = t.read && t.names == first;
    return t;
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
    for (qsizetype i = 0; i < caseNames.size(); ++i)
        props->addProperty(caseNames.at(i), caseHeads.value(i), PropertyData::TextProperty, true,
                           true, QString(), true);
}
