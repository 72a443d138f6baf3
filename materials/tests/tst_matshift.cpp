// The material-shift tables: initialisation, the user's picks and their
// effect on the solvers' lookups.
#include "gvmaterials.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "tst_matfixture.h"

#include <QSignalSpy>
#include <QtTest>

using mattest::AppNameScope;
using mattest::Document;

namespace {

// What the pick editor leaves in a cell: the chosen text as value and
// display ("" for the empty first entry).
void pick(GvTreeModel& table, int row, int material, const QString& name)
{
    // Column 0 holds the step number, so material i sits in column i + 1: a pick for material 1 in
    // case 4 edits row 4, column 2.
    GvTreeItem* cell = table.childItem(row, material + 1);
    QVERIFY(cell);
    cell->setValue(name);
    cell->setData(name, Qt::DisplayRole);
}

QStringList choiceNames(GvTreeModel& table, int row, int material)
{
    const QVariantList choices = table.childItem(row, material + 1)->data(GvTreeItem::ChoiceRole).toList();
    QStringList names;
    // The first half of the list holds the names and the second half a colour for each, so the
    // four entries A, B, green, blue yield two names.
    for (qsizetype i = 0; i < choices.size() / 2; ++i)
        names << choices.at(i).toString();
    return names;
}

} // namespace

// Each test fills its own Document, so picks made in one test cannot reach the next; withoutTables
// uses a bare GvMaterials instead.
class TstMatShift : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshTableShiftsNothing();
    void initialisedLayout();
    void choicesByClassAndType();
    void pickTakesEffectOnUpdate();
    void matChangedResets();
    void sameNameMapsToLowerId();
    void lookupsOutsideTheMatrix_data();
    void lookupsOutsideTheMatrix();
    void permeabilityOfShiftedMaterial();
    void withoutTables();

private:
    // Made anew by init and dropped by cleanup, which Qt Test runs around each test function and
    // each data row.
    std::unique_ptr<AppNameScope> app;
};

void TstMatShift::init()
{
    app = std::make_unique<AppNameScope>(ProductTerravex);
}

void TstMatShift::cleanup()
{
    app.reset();
}

void TstMatShift::freshTableShiftsNothing()
{
    Document doc;
    doc.add({0, 0, 0, 0}, {"a", "b", "c", "d"});
    // The lookups are asked before and after the explicit matChanged call and must agree: with no
    // pick made, id 3 stays 3, also for step -1.
    QCOMPARE(doc.mats.matId_atSeepStep(5, 3), 3);
    QCOMPARE(doc.mats.matId_atStressStep(-1, 3), 3);
    doc.mats.matChanged();
    QCOMPARE(doc.mats.matId_atStressStep(-1, 3), 3);
    QCOMPARE(doc.mats.matId_atSeepStep(5, 3), 3);
}

void TstMatShift::initialisedLayout()
{
    Document doc;
    doc.add({0, 3}, {"clay", "beam"});
    doc.mats.matChanged();
    for (GvTreeModel* table : {&doc.seep, &doc.stress}) {
        QCOMPARE(table->rowCount(), GvMaterials::shiftSteps);
        // One column for the step number and one for each of the two materials.
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("clay"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("beam"));
        // Rows count from 0, so row 99 bears the number 99 and is the last of the 100 steps.
        GvTreeItem* step = table->childItem(99, 0);
        QVERIFY(step);
        QCOMPARE(step->getValue(), QVariant(99));
        QCOMPARE(step->data(GvTreeItem::KindRole).toInt(), 2);
        QVERIFY(!step->isEditable());
        // Column 2 belongs to material 1. An untouched cell names its own material, which is why
        // the matrix starts as the identity.
        GvTreeItem* cell = table->childItem(7, 2);
        QCOMPARE(cell->getValue(), QVariant(QStringLiteral("beam")));
        QCOMPARE(cell->data(GvTreeItem::KindRole).toInt(), 9);
        QVERIFY(cell->isEditable());
    }
    QCOMPARE(doc.seep.horizontalHeaderItem(0)->text(), QStringLiteral("工况"));
    QCOMPARE(doc.stress.horizontalHeaderItem(0)->text(), QStringLiteral("加载步"));
    QCOMPARE(doc.seep.name, QStringLiteral("渗透材料置换"));
    const QList<QVector<int>>& m = doc.mats.matShiftmatrixSeep();
    QCOMPARE(m.size(), 100);
    // The position in a row is the material id asked for, and the entry is the id used in its
    // place; {0, 1} leaves both materials as they are.
    QCOMPARE(m.at(42), (QVector<int>{0, 1}));
    QCOMPARE(doc.mats.matShiftmatrixStress().at(99), (QVector<int>{0, 1}));
}

void TstMatShift::choicesByClassAndType()
{
    Document doc;
    // Types 0 and 1 are offered for each other in the seepage table but not in the stress table,
    // while type 3 gets only itself in the seepage table.
    doc.add({0, 1, 3}, {"A", "B", "C"});
    doc.mats.matChanged();
    QCOMPARE(choiceNames(doc.seep, 0, 0), (QStringList{"A", "B"}));   // same class
    QCOMPARE(choiceNames(doc.stress, 0, 0), QStringList{"A"});         // same type
    QCOMPARE(choiceNames(doc.seep, 0, 2), QStringList{"C"});
    const QVariantList choices = doc.seep.childItem(3, 1)->data(GvTreeItem::ChoiceRole).toList();
    QCOMPARE(choices, (QVariantList{QStringLiteral("A"), QStringLiteral("B"), QColor(Qt::green), QColor(Qt::blue)}));
}

void TstMatShift::pickTakesEffectOnUpdate()
{
    Document doc;
    doc.add({0, 1, 3}, {"A", "B", "C"});
    doc.mats.matChanged();

    // The empty entry for material 1 in case 4: no material there.
    pick(doc.seep, 4, 1, QString());
    QCOMPARE(doc.mats.matId_atSeepStep(4, 1), 1);   // not before the update
    doc.mats.matShiftmatrix_update_seep();
    // The id -1 stands for "no material".
    QCOMPARE(doc.mats.matId_atSeepStep(4, 1), -1);
    // The neighbouring steps must keep id 1: a pick holds for its own row and does not carry on to
    // later steps.
    for (int step = 0; step < 4; ++step)
        QCOMPARE(doc.mats.matId_atSeepStep(step, 1), 1);
    QCOMPARE(doc.mats.matId_atSeepStep(5, 1), 1);

    // B for A in stress step 2 waits for the stress update.
    pick(doc.stress, 2, 0, QStringLiteral("B"));
    QCOMPARE(doc.mats.matId_atStressStep(2, 0), 0);
    doc.mats.matShiftmatrix_update_stress();
    // B is not among the stress choices of A, as their types differ, yet it is taken: the update
    // goes by the name in the cell, not by the choice list.
    QCOMPARE(doc.mats.matId_atStressStep(2, 0), 1);
    QCOMPARE(doc.mats.matId_atStressStep(3, 0), 0);

    // A name that no material bears any more maps to none.
    pick(doc.seep, 6, 0, QStringLiteral("B"));
    // The rename has to fall between the pick and the update, because the update is what turns
    // names into ids. The cell still says B while material 1 is now called B2.
    doc.mats.at(1)->setMatName(QStringLiteral("B2"));
    doc.mats.matShiftmatrix_update_seep();
    QCOMPARE(doc.mats.matId_atSeepStep(6, 0), -1);
}

void TstMatShift::matChangedResets()
{
    Document doc;
    doc.add({0, 0}, {"A", "B"});
    doc.mats.matChanged();
    pick(doc.seep, 1, 0, QStringLiteral("B"));
    pick(doc.stress, 1, 1, QStringLiteral("A"));
    doc.mats.matShiftmatrix_update_seep();
    doc.mats.matShiftmatrix_update_stress();
    // Both picks must be seen in force first; otherwise the checks after the reset would also pass
    // on tables that never shifted anything.
    QCOMPARE(doc.mats.matId_atSeepStep(1, 0), 1);
    QCOMPARE(doc.mats.matId_atStressStep(1, 1), 0);

    // Created after the first matChanged, so the count covers only the calls from here on.
    QSignalSpy spy(&doc.mats, &GvMaterials::sig_matChanged);
    doc.mats.matChanged();
    QCOMPARE(spy.count(), 1);
    // No update call comes in between: matChanged itself resets both the matrices and the cells.
    QCOMPARE(doc.mats.matId_atSeepStep(1, 0), 0);
    QCOMPARE(doc.mats.matId_atStressStep(1, 1), 1);
    QCOMPARE(doc.seep.childItem(1, 1)->getValue(), QVariant(QStringLiteral("A")));

    // Adding a material alone leaves the tables as they are.
    QVERIFY(doc.mats.AddMat(0, QStringLiteral("C")));
    QCOMPARE(doc.seep.columnCount(), 3);
    // The new material has id 2, but the matrix rows still end at id 1, so the lookup hands the id
    // back unchanged.
    QCOMPARE(doc.mats.matId_atSeepStep(1, 2), 2);
    QCOMPARE(spy.count(), 1);
}

void TstMatShift::sameNameMapsToLowerId()
{
    Document doc;
    doc.add({0, 0}, {"A", "A"});
    doc.mats.matChanged();
    // A cell holds only a name, and "A" resolves to id 0 first. Material 1 is therefore replaced
    // by material 0 without any pick.
    QCOMPARE(doc.mats.matShiftmatrixSeep().at(0), (QVector<int>{0, 0}));
    QCOMPARE(doc.mats.matId_atSeepStep(0, 1), 0);
}

void TstMatShift::lookupsOutsideTheMatrix_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("id");
    // The result equals the id in every row: inside the matrix because it is the identity, outside
    // it because the id is passed through.
    QTest::addColumn<int>("result");
    QTest::newRow("last step") << 99 << 1 << 1;
    QTest::newRow("step past the table") << 100 << 1 << 1;
    QTest::newRow("step far past the table") << 1000000 << 0 << 0;
    QTest::newRow("id added since the rebuild") << 3 << 2 << 2;
    QTest::newRow("id far past the row") << 3 << 500 << 500;
    QTest::newRow("negative id") << 3 << -4 << -4;
}

void TstMatShift::lookupsOutsideTheMatrix()
{
    QFETCH(int, step);
    QFETCH(int, id);
    QFETCH(int, result);
    Document doc;
    doc.add({0, 0}, {"A", "B"});
    doc.mats.matChanged();
    // Added after matChanged, so there are three materials but matrix rows of two entries; id 2 is
    // the first beyond a row.
    QVERIFY(doc.mats.AddMat(0, QStringLiteral("C")));
    QCOMPARE(doc.mats.matId_atSeepStep(step, id), result);
    QCOMPARE(doc.mats.matId_atStressStep(step, id), result);
    double kx = 0, ky = 0, kz = 0, mu = 0;
    // The ids 500 and -4 come back from the lookup unchanged and belong to no material, so this
    // call has to cope with an id that is no valid index.
    doc.mats.getSeepkxkykzmu(step, id, kx, ky, kz, mu);   // must not fail
}

void TstMatShift::permeabilityOfShiftedMaterial()
{
    Document doc;
    doc.add({0, 0, 3}, {"A", "B", "C"});
    doc.mats.at(1)->setSeepkxkykzmu(2e-7, 3e-7, 0, 0.05);
    doc.mats.matChanged();
    pick(doc.seep, 2, 0, QStringLiteral("B"));
    pick(doc.seep, 3, 0, QString());
    doc.mats.matShiftmatrix_update_seep();

    double kx = 0, ky = 0, kz = 0, mu = 0;
    // Asked for material 0, but case 2 puts B in its place, so the values set on B are expected.
    doc.mats.getSeepkxkykzmu(2, 0, kx, ky, kz, mu);
    QCOMPARE(kx, 2e-7);
    QCOMPARE(ky, 3e-7);
    QCOMPARE(mu, 0.05);
    doc.mats.getSeepkxkykzmu(-1, 0, kx, ky, kz, mu);   // no shift
    // Step -1 passes by the picks and reads A itself, whose permeability this test never sets;
    // 1e-5 is what doc.add left it with.
    QCOMPARE(kx, 1e-5);
    // No material in case 3: impervious.
    doc.mats.getSeepkxkykzmu(3, 0, kx, ky, kz, mu);
    // The variables are reused and kx still held 1e-5 from the call before, so a zero here shows
    // that the outputs are written and not just left alone.
    QCOMPARE(kx, 0.0);
    QCOMPARE(ky, 0.0);
    QCOMPARE(mu, 0.0);
    // A beam has no seepage values.
    doc.mats.getSeepkxkykzmu(0, 2, kx, ky, kz, mu);
    QCOMPARE(kx, 0.0);
}

// With no table models attached, matChanged still emits its signal but builds no matrix, and the
// update call does nothing harmful. The lookup then falls back to the id it was given.
void TstMatShift::withoutTables()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("A")));
    QSignalSpy spy(&mats, &GvMaterials::sig_matChanged);
    mats.matChanged();
    mats.matShiftmatrix_update_seep();
    QCOMPARE(spy.count(), 1);
    QVERIFY(mats.matShiftmatrixSeep().isEmpty());
    QCOMPARE(mats.matId_atSeepStep(3, 0), 0);
}

GV_TEST_CLASS(TstMatShift)
#include "tst_matshift.moc"
