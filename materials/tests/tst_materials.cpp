// The material table: lookups, whole-table queries, the repeated-name
// check, the beam-section notes and the report tables.
#include "gvmatinformation.h"
#include "gvmaterials.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "tst_matfixture.h"

#include <QSignalSpy>
#include <QtTest>

using mattest::AppNameScope;
using mattest::BoxRecorder;

namespace {

QStringList namesOf(GvMaterials& mats)
{
    return QStringList(mats.getMatNames());
}

// Ids follow the order of adding, so the index of a name in the list is its material id. A failed
// QVERIFY returns from this helper alone; the calling test then carries on with a shorter table.
void addNamed(GvMaterials& mats, const QStringList& names, int type = 0)
{
    for (const QString& n : names)
        QVERIFY(mats.AddMat(type, n));
}

} // namespace

// The class is declared in a .cpp file, so its Q_OBJECT needs the .moc include at the end of the
// file.
class TstMaterials : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function, and around every data row of
    // checkSameName.
    void init();
    void cleanup();

    void checkSameName_data();
    void checkSameName();
    void lookupsByName();
    void sharedHandle();
    void nameColourLists();
    void information();
    void permeabilityQueries();
    void permeabilityQueriesEmpty();
    void maxBeam();
    void beamSectionNotes();
    void beamNotesWithoutPartnerRow();
    void reportTables();

private:
    // Held as a member because the scope has to outlive init() and last through the test body
    // until cleanup() ends it.
    std::unique_ptr<AppNameScope> app;
};

void TstMaterials::init()
{
    app = std::make_unique<AppNameScope>(ProductTerravex);
}

void TstMaterials::cleanup()
{
    app.reset();
}

void TstMaterials::checkSameName_data()
{
    // The values streamed into each row must follow this column order and these types, which
    // QFETCH repeats.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("told");
    // A repeated name gets a "1" appended until it is unique: the second A becomes A1, the third
    // becomes A1, meets the second and ends as A11.
    QTest::newRow("three alike") << QStringList{"A", "A", "A"} << QStringList{"A", "A1", "A11"} << true;
    // The last A turns into A1, which the table already holds, so it is extended once more to A11.
    QTest::newRow("renamed one meets a later one") << QStringList{"A", "A1", "A"}
                                                   << QStringList{"A", "A1", "A11"} << true;
    QTest::newRow("all different") << QStringList{"A", "B", "A1"} << QStringList{"A", "B", "A1"} << false;
    // Names are compared as they stand here, unlike in getMatId, which would treat these two as
    // equal.
    QTest::newRow("trailing blank differs") << QStringList{"clay", "clay "} << QStringList{"clay", "clay "}
                                            << false;
    QTest::newRow("case differs") << QStringList{"Clay", "clay"} << QStringList{"Clay", "clay"} << false;
    QTest::newRow("empty table") << QStringList{} << QStringList{} << false;
}

void TstMaterials::checkSameName()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, after);
    QFETCH(bool, told);
    // Has to exist before checkSameName() runs so that it catches the message box.
    BoxRecorder boxes;
    GvMaterials mats;
    addNamed(mats, names);
    mats.checkSameName();
    QCOMPARE(namesOf(mats), after);
    // One box covers the whole check, not each renamed row: "three alike" renames two rows and
    // still expects 1.
    QCOMPARE(BoxRecorder::texts.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(BoxRecorder::titles.first(), QStringLiteral("Terravex"));
        QCOMPARE(BoxRecorder::texts.first(), QStringLiteral("材料名有重复,已经自动修改,"));
    }
}

void TstMaterials::lookupsByName()
{
    GvMaterials mats;
    // AddMat accepts the repeated "clay", so rows 1 and 3 share a name. The double blank in row 2
    // is deliberate.
    addNamed(mats, {"sand", "clay", "soft  clay", "clay"});
    QCOMPARE(mats.count(), 4);
    // With two rows of that name the first one wins, giving 1 and not 3.
    QCOMPARE(mats.getMatId(QStringLiteral("  clay ")), 1);   // simplified both sides
    QCOMPARE(mats.getMatId(QStringLiteral("soft clay")), 2);
    QCOMPARE(mats.getMatId(QStringLiteral("Clay")), -1);
    QCOMPARE(mats.getMatId(QString()), -1);
    // The answer has one entry for each name asked, in the order asked, with -1 holding the place
    // of an unknown name.
    QCOMPARE(mats.matNames2matIDs({"clay", "rock", "sand"}), (QList<int>{1, -1, 0}));
    QCOMPARE(mats.getColor(QStringLiteral("clay")), QColor(Qt::blue));
    // White is the answer for an unknown name, so the colour alone does not tell whether the
    // material exists.
    QCOMPARE(mats.getColor(QStringLiteral("rock")), QColor(Qt::white));
    QCOMPARE(mats.getColors(), (QList<QColor>{Qt::green, Qt::blue, Qt::cyan, Qt::magenta}));
    QCOMPARE(mats.getMatName(3), QStringLiteral("clay"));
    QCOMPARE(mats.last()->GetMatColor(), QColor(Qt::magenta));
}

// Lookups by row hand out one shared object that is moved to the row asked for. A pointer kept
// from an earlier lookup therefore reads the row of the latest one; code that needs two materials
// at once must copy.
void TstMaterials::sharedHandle()
{
    GvMaterials mats;
    addNamed(mats, {"a", "b"});
    GvMaterial* first = mats.at(0);
    QCOMPARE(first->GetMatName(), QStringLiteral("a"));
    GvMaterial* second = mats.at(1);
    QCOMPARE(first, second);
    QCOMPARE(first->GetMatName(), QStringLiteral("b"));
    QCOMPARE(mats.getMatById(0), first);
    QCOMPARE(mats.last(), first);
    // A copy keeps its row across lookups.
    const GvMaterial keep = *mats.at(0);
    mats.getColors();
    QCOMPARE(keep.GetMatName(), QStringLiteral("a"));
}

void TstMaterials::nameColourLists()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("n0")));
    QVERIFY(mats.AddMat(3, QStringLiteral("n1")));
    QVERIFY(mats.AddMat(1, QStringLiteral("n2")));
    // The entry already in the list shows that the query appends and does not clear.
    QList<QVariant> list{QStringLiteral("held")};
    mats.GetNameColor_2d(&list);
    // Names come first, then colours, both in row order. n2 is cyan because it stands in row 2,
    // although it is the second entry here.
    QCOMPARE(list, (QList<QVariant>{QStringLiteral("held"), QStringLiteral("n0"), QStringLiteral("n2"),
                                    QColor(Qt::green), QColor(Qt::cyan)}));
    list.clear();
    mats.GetNameColor_1d(&list);
    QCOMPARE(list, (QList<QVariant>{QStringLiteral("n1"), QColor(Qt::blue)}));

    // A material of unknown type counts with the continuum.
    mats.childItem(1, 0)->setValue(QStringLiteral("接触面"));
    list.clear();
    mats.GetNameColor_2d(&list);
    // Three names and three colours, now that n1 has moved over from the other list.
    QCOMPARE(list.size(), 6);
    list.clear();
    mats.GetNameColor_1d(&list);
    QVERIFY(list.isEmpty());
}

void TstMaterials::information()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("a")));
    QVERIFY(mats.AddMat(3, QStringLiteral("b")));
    QVERIFY(mats.AddMat(4, QStringLiteral("c")));
    QVERIFY(mats.AddMat(2, QStringLiteral("d")));
    GvMatInformation info;
    // Unlike the name and colour lists, this query replaces what the lists held.
    info.names << QStringLiteral("stale");
    mats.getMatInformation(info);
    QCOMPARE(info.names, (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(info.types, (QList<int>{0, 3, 4, 2}));
    // Types 0 and 2 fall in class 0, type 3 in class 1 and type 4 in class 2.
    QCOMPARE(info.classes, (QList<int>{0, 1, 2, 0}));
    QCOMPARE(info.colors, (QList<QColor>{Qt::green, Qt::blue, Qt::cyan, Qt::magenta}));
    mats.childItem(0, 0)->setValue(QStringLiteral("接触面"));
    mats.getMatInformation(info);
    QCOMPARE(info.types.first(), -1);
    // An unknown type word gives -1 here, although GetNameColor_2d still lists such a material.
    QCOMPARE(info.classes.first(), -1);
}

void TstMaterials::permeabilityQueries()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));   // Kx = Ky = 1e-5
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));   // no seepage group
    // The minimum is 0 although clay has 1e-5 both ways, so 0 does not mean that someone entered
    // it.
    QCOMPARE(mats.getSeepMinK(), 0.0);
    QCOMPARE(mats.getSeepMaxK(), 1e-5);
    QCOMPARE(mats.getListOfNonSeepMatId(), QList<int>{1});

    QVERIFY(mats.AddMat(4, QStringLiteral("contact")));   // contacts never count
    QVERIFY(mats.AddMat(0, QStringLiteral("core")));
    mats.at(3)->setSeepkxkykzmu(0, 0, 0, 0);
    QVERIFY(mats.AddMat(0, QStringLiteral("half")));
    mats.at(4)->setSeepkxkykzmu(0, 3e-4, 0, 0);
    // Row 3 counts as without seepage because all its coefficients are 0; in row 4 a single
    // non-zero Ky is enough to keep it out.
    QCOMPARE(mats.getListOfNonSeepMatId(), (QList<int>{1, 3}));
    QCOMPARE(mats.getSeepMaxK(), 3e-4);
    mats.at(0)->setSeepkxkykzmu(-2e-3, 1e-5, 0, 0);
    QCOMPARE(mats.getSeepMinK(), -2e-3);
}

void TstMaterials::permeabilityQueriesEmpty()
{
    GvMaterials mats;
    // With no material to compare, the limits come back as -1e30 and 1e30, so the maximum lies
    // below the minimum.
    QCOMPARE(mats.getSeepMaxK(), -1e30);
    QCOMPARE(mats.getSeepMinK(), 1e30);
    QCOMPARE(mats.getMaxBeamMatId(), -1);
    QVERIFY(mats.getListOfNonSeepMatId().isEmpty());
    QVERIFY(mats.getMatNames().isEmpty());
    // The header line remains even without materials.
    QCOMPARE(mats.makeSeepMatTable().size(), 1);
}

void TstMaterials::maxBeam()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("soil")));
    QCOMPARE(mats.getMaxBeamMatId(), -1);
    QVERIFY(mats.AddMat(3, QStringLiteral("b1")));
    QVERIFY(mats.AddMat(3, QStringLiteral("b2")));
    QCOMPARE(mats.getMaxBeamMatId(), 1);   // a tie keeps the first
    // The width starts at 1, so 1.01 puts b2 just ahead and breaks the tie.
    mats.at(2)->SetValue(QStringLiteral("截面宽度b(m)"), 1.01);
    QCOMPARE(mats.getMaxBeamMatId(), 2);
    mats.at(1)->setElasEV(0, 0.2);
    mats.at(2)->setElasEV(0, 0.2);
    QCOMPARE(mats.getMaxBeamMatId(), -1);   // no product above 0
}

void TstMaterials::beamSectionNotes()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));
    GvTreeItem* height = mats.childItem(0, 0)->findchildItem0(QStringLiteral("截面高度h(m)"));
    QVERIFY(height);
    // The two notes are tied to the row order: the width is expected directly below the height.
    GvTreeItem* width = height->belowItem(0);
    QVERIFY(width);
    QCOMPARE(height->brotherItem(2)->getValue().toString(), QStringLiteral("垂直于中性轴方向"));

    QSignalSpy changes(&mats, &GvTreeModel::sig_itemChanged);
    // Cleared after AddMat so that the check below shows the edit itself setting the flag.
    mats.modified = false;
    height->brotherItem(1)->setValue(2.0);   // as the editor writes it
    // With b = 1 and h = 2, I = b*h^3/12 = 8/12 and A = b*h = 2. The result replaces the hint text
    // in the note cell.
    QCOMPARE(height->brotherItem(2)->getValue().toString(), QStringLiteral("I=0.666667"));
    QCOMPARE(width->brotherItem(2)->getValue().toString(), QStringLiteral("A=2"));
    QCOMPARE(height->brotherItem(2)->text(), QStringLiteral("I=0.666667"));
    QVERIFY(mats.modified);
    QVERIFY(changes.count() > 0);

    // Editing the width updates both notes from the height above it.
    width->brotherItem(1)->setValue(QStringLiteral("0.5"));
    // The width arrives as text and is still read as a number: 0.5*8/12 = 0.333333, and A = 0.5*2
    // = 1.
    QCOMPARE(height->brotherItem(2)->getValue().toString(), QStringLiteral("I=0.333333"));
    QCOMPARE(width->brotherItem(2)->getValue().toString(), QStringLiteral("A=1"));

    // Edits elsewhere leave the notes alone.
    mats.at(0)->setElasEV(1e7, 0.2);
    QCOMPARE(width->brotherItem(2)->getValue().toString(), QStringLiteral("A=1"));
    QCOMPARE(mats.at(0)->getBeamA(), 1.0);
}

void TstMaterials::beamNotesWithoutPartnerRow()
{
    // A table from a file may hold a height row with nothing below it, or a
    // width row at the top of its group.
    GvMaterials mats;
    // The three cells of a material row are type word, name and colour; the parameter groups hang
    // under the first.
    QList<QStandardItem*> row{new GvTreeItem(QStringLiteral("矩形截面梁"), -1, 0, false),
                              new GvTreeItem(QStringLiteral("odd"), 5, 0, true),
                              new GvTreeItem(QColor(Qt::red), 1, 0, true)};
    auto* group = new GvTreeItem(QStringLiteral("应力变形计算"), -1, 0, false);
    row.first()->appendRow(group);
    group->appendRow({new GvTreeItem(QStringLiteral("截面宽度b(m)"), -1, 0, false), new GvTreeItem(1.0, 4, 0, true),
                      new GvTreeItem(QString(), 5, 0, false)});
    // This row has no note cell either, so an update must cope with a missing cell as well as a
    // missing partner.
    group->appendRow({new GvTreeItem(QStringLiteral("截面高度h(m)"), -1, 0, false), new GvTreeItem(2.0, 4, 0, true)});
    // The model takes ownership of the cells here. The edits must come afterwards, since items
    // report changes through the model they belong to.
    mats.appendRow(row);
    group->child(0, 1)->setData(3.0, GvTreeItem::ValueRole);
    static_cast<GvTreeItem*>(group->child(1, 1))->setValue(5.0);
    QCOMPARE(group->child(0, 2)->text(), QString());
    // The area is 3*5 although the rows stand in reverse order, so getBeamA does not depend on the
    // order the notes need.
    QCOMPARE(mats.at(0)->getBeamA(), 15.0);
}

void TstMaterials::reportTables()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("a")));
    QVERIFY(mats.AddMat(3, QStringLiteral("b")));
    QVERIFY(mats.AddMat(4, QStringLiteral("c")));
    QVERIFY(mats.AddMat(1, QStringLiteral("d")));
    const QStringList slope = mats.makeSlopeMatTable();
    // One header plus the materials of type 0 and 1; the beam and the contact get no line. The
    // seepage table below leaves out the same two.
    QCOMPARE(slope.size(), 3);
    QCOMPARE(slope.first(), GvMaterial::slopeMatTable_head());
    QVERIFY(slope.at(1).startsWith(QStringLiteral("a,")));
    QVERIFY(slope.at(2).startsWith(QStringLiteral("d,")));
    const QStringList seep = mats.makeSeepMatTable();
    QCOMPARE(seep, (QStringList{"材料名,Kx(m/s),Ky(m/s),给水度", "a,1e-05,1e-05,0", "d,1e-05,1e-05,0"}));
}

GV_TEST_CLASS(TstMaterials)
#include "tst_materials.moc"
