// Which items a document shows: the layer table, the layer dialog, and
// the stage table of item types switched by the active view.
#include "tst_docfixture.h"

#include "gvitemvisible.h"
#include "gvoptiondialog.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QtTest>

using namespace doctest;

namespace {

QStringList sheetNames(const PropertyData* sheet)
{
    QStringList names;
    for (int i = 0; i < sheet->count(); ++i)
        names << sheet->GetName(i);
    return names;
}

} // namespace

// The slots share no document, just the option table, the stage table and the program identity.
// stageVisibility sets the one option it depends on in each row.
class TstLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultTable();
    void tableEdits();
    void sheetRoundTrip();
    void sheetReplacesTable();
    void dialogShowsPresentLayers();
    void dialogRejectedChangesNothingMore();
    void stageVisibility_data();
    void stageVisibility();

private:
    ProgramScope program;
};

// The option table and the stage table are made once, before any document is built.
void TstLayers::initTestCase()
{
    options::create();
    GvItemVisible::make();
}

void TstLayers::defaultTable()
{
    GvCAD2dApp doc;
    const GvLayerTable& t = doc.layers();
    QCOMPARE(t.names(), (QStringList{"0", "网格", "分区", "线条", "渗流", "稳定", "位移应力", "挡土墙"}));
    QVERIFY(t.isVisible(QStringLiteral("分区")));
    QVERIFY(t.isVisible(QStringLiteral("无此层")));
    QList<QVariant> list;
    // A leftover entry, to show that toVariantList() replaces the list's content: the size must be
    // 16, not 17.
    list << QStringLiteral("stale");
    t.toVariantList(list);
    QCOMPARE(list.size(), 16);
    QCOMPARE(list.at(0).toString(), QStringLiteral("0"));
    QCOMPARE(list.at(7).toString(), QStringLiteral("挡土墙"));
    // The list holds all names first and then all flags, so the flag of name i is at i + 8 in this
    // table of eight.
    for (int i = 8; i < 16; ++i)
        QCOMPARE(list.at(i).toInt(), 1);
}

// set() changes an existing layer and ignores an unknown one, while addOrSet() appends what is
// missing. A layer not in the table counts as visible.
void TstLayers::tableEdits()
{
    GvLayerTable t;
    t.set(QStringLiteral("分区"), 0);
    QVERIFY(!t.isVisible(QStringLiteral("分区")));
    t.set(QStringLiteral("无此层"), 0);   // ignored
    QVERIFY(t.isVisible(QStringLiteral("无此层")));
    QCOMPARE(t.names().size(), 8);
    t.addOrSet(QStringLiteral("新层"), 2);   // any flag but 1 hides
    QVERIFY(!t.isVisible(QStringLiteral("新层")));
    // The second call finds the layer and overwrites its flag, so the count is 9 and not 10.
    t.addOrSet(QStringLiteral("新层"), 1);
    QVERIFY(t.isVisible(QStringLiteral("新层")));
    QCOMPARE(t.names().size(), 9);
    // 分区 was hidden above, yet the name with a trailing space is unknown to the table and
    // therefore visible.
    QVERIFY(t.isVisible(QStringLiteral("分区 ")) );   // exact names only
}

void TstLayers::sheetRoundTrip()
{
    GvLayerTable t;
    t.set(QStringLiteral("线条"), 0);
    PropertyData sheet;
    // An old entry that toPropertySheet() must drop; if it stayed, the list of names below would
    // not match the table's.
    sheet.addProperty(QStringLiteral("stale"), 1, PropertyData::TextProperty, true, true, QString(), true);
    t.toPropertySheet(sheet);
    QCOMPARE(sheet.GetTableName(), QStringLiteral("各层显示控制"));
    QVERIFY(sheet.isGroupName(0));
    QCOMPARE(sheet.GetName(0), QStringLiteral("层名"));
    QCOMPARE(sheetNames(&sheet).mid(1), t.names());
    // The heading takes index 0, then follow "0", 网格, 分区 and 线条, so index 4 is the layer switched
    // off above.
    QCOMPARE(sheet.getPropertyType(4), int(PropertyData::OnOffProperty));
    QCOMPARE(sheet.GetValue(QStringLiteral("线条")).toInt(), 0);
    // A new table has 线条 on, so equal flags show that the 0 really came from the sheet.
    GvLayerTable back;
    back.fromPropertySheet(&sheet);
    QCOMPARE(back.names(), t.names());
    QCOMPARE(back.flags(), t.flags());
}

// A sheet of two entries leaves two layers: items on the hidden one are
// hidden, items on a layer no longer in the table are shown.
void TstLayers::sheetReplacesTable()
{
    GvCAD2dApp doc;
    StandInItem* zone = standIn(10, QPointF(0, 0), {}, QStringLiteral("分区"));
    StandInItem* line = standIn(1, QPointF(20, 0), {}, QStringLiteral("线条"));
    doc.addItem(zone, true);
    doc.addItem(line, true);
    // If this entry outlived the new sheet, updateVisible() would hide the line item. It must end
    // up shown because its layer has left the table.
    doc.layers().set(QStringLiteral("线条"), 0);
    PropertyData sheet;
    sheet.addGroup(QStringLiteral("层名"));
    sheet.addProperty(QStringLiteral("0"), 1, PropertyData::OnOffProperty, true, true, QString(), true);
    sheet.addProperty(QStringLiteral("分区"), 0, PropertyData::OnOffProperty, true, true, QString(), true);
    // A value that is no number becomes flag 0: the layer is kept in the table but hidden.
    sheet.addProperty(QStringLiteral("坏值"), QStringLiteral("x"), PropertyData::TextProperty, true,
                      true, QString(), true);
    doc.layers().fromPropertySheet(&sheet);
    QCOMPARE(doc.layers().names(), (QStringList{"0", "分区", "坏值"}));
    QCOMPARE(doc.layers().flags(), (QList<int>{1, 0, 0}));
    doc.updateVisible();
    QVERIFY(!zone->isVisible());
    QVERIFY(line->isVisible());
}

// Opening the dialog shows "mesh" and every present layer, all on, even
// one that was off; the accepted sheet replaces the table and applies.
void TstLayers::dialogShowsPresentLayers()
{
    GvCAD2dApp doc;
    StandInItem* a = standIn(1, QPointF(0, 0), {}, QStringLiteral("0"));
    StandInItem* zone = standIn(10, QPointF(0, 0), {}, QStringLiteral("分区"));
    doc.addItem(a, true);
    doc.addItem(zone, true);
    doc.layers().set(QStringLiteral("分区"), 0);
    doc.updateVisible();
    QVERIFY(!zone->isVisible());

    // Filled inside the hook and compared after it, since a QCOMPARE contains a plain return and
    // cannot stand in a lambda that returns int.
    QStringList offered;
    QList<int> shown;
    DialogAnswers answers([&](QDialog* d) {
        auto* dialog = qobject_cast<GvOptionDialog*>(d);
        if (!dialog || !dialog->getData(0))
            return int(QDialog::Rejected);
        PropertyData* sheet = dialog->getData(0);
        offered = sheetNames(sheet);
        // The fallback of -1 separates a layer missing from the sheet from one that is off.
        for (const QString& name : {QStringLiteral("mesh"), QStringLiteral("0"), QStringLiteral("分区")})
            shown << sheet->GetValue(name, -1).toInt();
        // Changes one layer before accepting. Item a must then disappear while the zone, hidden
        // before the dialog, comes back because the sheet offered its layer as on.
        sheet->setPropertyValue(QStringLiteral("0"), 0);
        return int(QDialog::Accepted);
    });
    doc.showLayerControl();
    QCOMPARE(offered.first(), QStringLiteral("层名"));
    QVERIFY(offered.contains(QStringLiteral("mesh")));
    QVERIFY(offered.contains(QStringLiteral("分区")));
    QCOMPARE(shown, (QList<int>{1, 1, 1}));
    QVERIFY(!a->isVisible());      // turned off in the dialog
    QVERIFY(zone->isVisible());    // on again
    QVERIFY(doc.layers().isVisible(QStringLiteral("mesh")));
}

void TstLayers::dialogRejectedChangesNothingMore()
{
    GvCAD2dApp doc;
    StandInItem* zone = standIn(10, QPointF(0, 0), {}, QStringLiteral("分区"));
    doc.addItem(zone, true);
    doc.layers().set(QStringLiteral("分区"), 0);
    doc.updateVisible();
    // Edits the sheet and then rejects it, so the 0 for layer "0" must not reach the table.
    DialogAnswers answers([](QDialog* d) {
        if (auto* dialog = qobject_cast<GvOptionDialog*>(d))
            dialog->getData(0)->setPropertyValue(QStringLiteral("0"), 0);
        return int(QDialog::Rejected);
    });
    doc.showLayerControl();
    // Proves that a dialog was really shown and the rejecting hook ran.
    QCOMPARE(DialogAnswers::count(), 1);
    // Only the opening step: present layers on, items left as they were.
    QVERIFY(doc.layers().isVisible(QStringLiteral("分区")));
    QVERIFY(doc.layers().isVisible(QStringLiteral("0")));
    // The table has the zone's layer on again, but after a rejection the flags are not applied, so
    // the item keeps its hidden state.
    QVERIFY(!zone->isVisible());
}

// Items start hidden, so false means either hidden by the switch or left alone. With the option
// on, the stage decides by type: type 18 is shown for seepage and types 51 to 58 for stability.
// With it off, both groups are shown. An inactive view keeps its stage name as well as its items,
// while an unknown stage changes the name alone.
void TstLayers::stageVisibility_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("hideOption");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("name");      // session name afterwards
    QTest::addColumn<bool>("headShown");    // type 18
    QTest::addColumn<bool>("slopeShown");   // types 51 to 58
    QTest::newRow("stability, option on") << true << true << QStringLiteral("稳定分析")
                                          << QStringLiteral("稳定分析") << false << true;
    QTest::newRow("seepage, option on") << true << true << QStringLiteral("渗流分析")
                                        << QStringLiteral("渗流分析") << true << false;
    QTest::newRow("stability, option off") << true << false << QStringLiteral("稳定分析")
                                           << QStringLiteral("稳定分析") << true << true;
    QTest::newRow("not the active view") << false << true << QStringLiteral("稳定分析")
                                         << QStringLiteral("建模") << false << false;
    QTest::newRow("unknown stage: name only") << true << true << QStringLiteral("无此阶段")
                                              << QStringLiteral("无此阶段") << false << false;
}

void TstLayers::stageVisibility()
{
    QFETCH(bool, active);
    QFETCH(bool, hideOption);
    QFETCH(QString, session);
    QFETCH(QString, name);
    QFETCH(bool, headShown);
    QFETCH(bool, slopeShown);
    // Set before the document is built and the stage is switched, so the whole row runs under one
    // value.
    options::setOption_cad(QStringLiteral("隐藏无关图形对象"), hideOption);
    GvCAD2dApp doc;
    doc.active = active;
    QList<GvCadItem*> head{standIn(18, QPointF(0, 0))};
    QList<GvCadItem*> slope;
    // Both ends are included, which gives eight items; each of them must follow the switch.
    for (int type = 51; type <= 58; ++type)
        slope << standIn(type, QPointF(type, 0));
    for (GvCadItem* item : head + slope) {
        doc.addItem(item, true);
        item->setVisible(false);   // a state the switch must overwrite, or keep
    }
    doc.slot_setSessionVisible(session);
    QCOMPARE(doc.getSessionName(), name);
    QCOMPARE(head.first()->isVisible(), headShown);
    for (GvCadItem* item : slope)
        QCOMPARE(item->isVisible(), slopeShown);
}

GV_TEST_CLASS(TstLayers)
#include "tst_layers.moc"
