/*
 * Turns a text of time and head pairs into sheet entries and labelled water levels. The
 * constructor fills four parallel lists from the text; from then on the sheet holds the heads
 * being edited, and levels() copies them back into timeHeads. getHt() and stream_save() read
 * timeHeads and not the sheet, so they see the heads as levels() last left them.
 */
#include "gvcaditem19_boundseepht.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "propertydata.h"

#include <QDataStream>

GV_REGISTER_CAD_ITEM(19, new GvCadItem19_BoundSeepHt(text, nullptr));

GvCadItem19_BoundSeepHt::GvCadItem19_BoundSeepHt(QString text, QGraphicsView* view)
    : GvSeepLevelsLine(view)
{
    // "0,5,24,8" gives the times "0" and "24", the heads 5 and 8 and the entries "t=0h" and
    // "t=24h". The lists must exist before addTextItems and makeProperty below, which take their
    // count and names from them.
    for (const auto& [time, head] : gvseepbound::textPairs(text)) {
        timeTexts << time;
        timeHeads << head.toDouble();
        timeNames << QStringLiteral("t=%1h").arg(time);
        symbolOffsets << 7 * textHeight;
    }
    addTextItems(int(timeTexts.size()));
    itemType = 19;
    setItemName(QString::fromUtf8("渗流边界:水位变化边界"));
    makeProperty();
}

QMap<double, double> GvCadItem19_BoundSeepHt::getHt()
{
    // Keyed by number, not by text: "24,8,24.0,9" makes two sheet entries but one table row, 24 to
    // 9.
    QMap<double, double> table;
    for (qsizetype i = 0; i < timeTexts.size() && i < timeHeads.size(); ++i)
        table.insert(timeTexts.at(i).toDouble(), timeHeads.at(i));
    return table;
}

QList<GvSeepLevelsLine::Level> GvCadItem19_BoundSeepHt::levels()
{
    // Every time has a level.
    QList<Level> list;
    for (qsizetype i = 0; i < timeNames.size(); ++i) {
        // value(i) gives 0 past the end of timeHeads, which a record can cause, as the lengths of
        // its lists are not compared.
        const double H = props->GetValue(timeNames.at(i), timeHeads.value(i)).toDouble();
        if (i < timeHeads.size())
            timeHeads[i] = H;
        list.append({int(i), H,
                     timeNames.at(i) + QLatin1Char(',') + QString::number(H, 'f', 2)
                         + QLatin1Char('m')});
    }
    return list;
}

// ---------------------------------------------------------------- record

void GvCadItem19_BoundSeepHt::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvseepbound::writeStrings(*s, timeTexts);
    gvseepbound::writeDoubles(*s, timeHeads);
    gvseepbound::writeStrings(*s, timeNames);
    gvseepbound::writeDoubles(*s, symbolOffsets);
}

bool GvCadItem19_BoundSeepHt::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Read into locals first, so a damaged tail leaves the four members as they were. The order
    // must match stream_save.
    QStringList texts, names;
    QList<double> heads, offsets;
    if (!gvseepbound::readStrings(*s, texts) || !gvseepbound::readDoubles(*s, heads)
        || !gvseepbound::readStrings(*s, names) || !gvseepbound::readDoubles(*s, offsets)) {
        setReadFault(QStringLiteral("its times, heads or mark offsets are damaged"));
        return false;
    }
    timeTexts = texts;
    timeHeads = heads;
    timeNames = names;
    symbolOffsets = offsets;
    if (textItems.size() < timeTexts.size())
        addTextItems(int(timeTexts.size() - textItems.size()));
    return true;
}

void GvCadItem19_BoundSeepHt::propertyChanged(QString name)
{
    // A changed head moves its mark, so the item is rebuilt; other names go to the base class.
    if (timeNames.contains(name)) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem19_BoundSeepHt::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    props->addGroup(QString::fromUtf8("计算"));
    for (qsizetype i = 0; i < timeNames.size(); ++i)
        props->addProperty(timeNames.at(i), timeHeads.value(i), PropertyData::RealProperty, true, true,
                           QString(), true);
}
