// The material handle: values by caption, typed access, the slope-stability
// record, the stress-solver cards, report lines and dumps.
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"
#include "gvstringtools.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "tst_matfixture.h"

#include <QtTest>

using mattest::AppNameScope;

// Expected values follow from the defaults of a new material, so changing a default in the table
// changes many of the numbers below.
class TstMaterial : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void getValue_data();
    void getValue();
    void setValueByCaption();
    void typedGetters();
    void seepSetters();
    void slopePairs();
    void identity();
    void handleWithoutRow();

    void slopeRecordOfNewMaterial();
    void slopeRecordFlagsAndTypes();
    void slopeRecordForAir();
    void slopeRecordCopies();

    void cards_data();
    void cards();
    void reportHeads();
    void reportData();
    void reportNameCellKeepsColumns_data();
    void reportNameCellKeepsColumns();
    void dumps();

private:
    std::unique_ptr<AppNameScope> app;
};

// QtTest calls this before each test function and again for each data row, so every case gets a
// fresh scope.
void TstMaterial::init()
{
    app = std::make_unique<AppNameScope>(ProductTerravex);
}

// Runs after a failed check as well, so no scope outlives its test.
void TstMaterial::cleanup()
{
    app.reset();
}

void TstMaterial::getValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("porosity") << 0 << "孔隙率" << QVariant(0.4);
    // Captions without a row read as the integer 0, not as an invalid variant.
    QTest::newRow("no Kz row") << 0 << "Kz(m/s)" << QVariant(0);
    QTest::newRow("missing caption") << 0 << "夹层厚度" << QVariant(0);
    QTest::newRow("empty caption") << 0 << "" << QVariant(0);
    QTest::newRow("caption is case-sensitive") << 0 << "kx(m/s)" << QVariant(0);
    QTest::newRow("group word has no value cell") << 0 << "渗流场" << QVariant(0);
    // The search also covers the material's own row, where the type word is the caption and the
    // name is the value.
    QTest::newRow("type word finds the name") << 0 << "弹性材料" << QVariant("clay");
    // Duncan parameters are stored as text, so they come back as text and not as a number.
    QTest::newRow("Duncan text") << 1 << "Kur" << QVariant("2400");
    QTest::newRow("beam E") << 3 << "弹模(KPa)" << QVariant(2.8e7);
    QTest::newRow("contact has no E") << 4 << "弹模(KPa)" << QVariant(0);
    QTest::newRow("unticked option") << 0 << "是新筑土层" << QVariant(0);
}

void TstMaterial::getValue()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QVariant, value);
    GvMaterials mats;
    QVERIFY(mats.AddMat(type, QStringLiteral("clay")));
    const QVariant read = mats.at(0)->GetValue(caption);
    QCOMPARE(read, value);
    // Variants holding 0 and 0.0 compare equal, so the type is checked as well: a missing value is
    // an int, a stored porosity a double.
    QCOMPARE(read.typeId(), value.typeId());
}

void TstMaterial::setValueByCaption()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    GvMaterial* m = mats.at(0);
    // Comparing the whole table as bytes also catches a row that was added by mistake.
    const QByteArray before = mats.toByteArray();
    m->SetValue(QStringLiteral("夹层厚度"), 3.0);   // no such row: nothing changes
    QCOMPARE(mats.toByteArray(), before);
    QCOMPARE(m->GetValue(QStringLiteral("夹层厚度")), QVariant(0));

    m->SetValue(QStringLiteral("孔隙率"), 0.35);
    QCOMPARE(m->GetValue(QStringLiteral("孔隙率")), QVariant(0.35));
    QCOMPARE(m->getSeepn(), 0.35);
    // The cell shows what it holds.
    GvTreeItem* row = mats.childItem(0, 0)->findchildItem0(QStringLiteral("孔隙率"));
    QVERIFY(row);
    QCOMPARE(row->brotherItem(1)->data(Qt::DisplayRole), QVariant(0.35));

    // Ticking an option through its caption.
    m->SetValue(QStringLiteral("采用非线性"), true);
    QVERIFY(m->GetValue(QStringLiteral("采用非线性")).toBool());
    // The two options are separate: ticking one leaves the other alone.
    QVERIFY(!m->GetValue(QStringLiteral("是新筑土层")).toBool());
}

void TstMaterial::typedGetters()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(1, QStringLiteral("eb")));
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));
    QVERIFY(mats.AddMat(4, QStringLiteral("contact")));

    GvMaterial* eb = mats.at(0);
    eb->SetValue(QStringLiteral("K"), QStringLiteral("1200"));
    QCOMPARE(eb->GetValue(QStringLiteral("K")).toDouble(), 1200.0);
    // Both cells now hold text that is no number. The card lists K, Rf, C, Fi0, n, Kur in that
    // order, so its third and sixth numbers become 0.
    eb->SetValue(QStringLiteral("Rf"), QStringLiteral(""));
    eb->SetValue(QStringLiteral("n"), QStringLiteral("abc"));
    // Numbers through a card: text 1200 reads 1200, empty and junk read 0.
    QVERIFY(eb->getEb_crisp(0, 0, 1).startsWith(QStringLiteral(" 10 1200 0 0 45 0 2400 10 21 ")));
    QCOMPARE(eb->getGama(), 21.0);
    QCOMPARE(eb->getGamaF(), 11.0);
    // A Duncan material has no modulus row, so the getter falls back to 0.
    QCOMPARE(eb->getE(), 0.0);

    // Beam section h = 1.5, b = 1: A = 1.5, I = 1 * 1.5^3 / 12.
    GvMaterial* beam = mats.at(1);
    QCOMPARE(beam->getE(), 2.8e7);
    QCOMPARE(beam->getBosong(), 0.167);
    QCOMPARE(beam->getBeamA(), 1.5);
    QCOMPARE(beam->getBeamI(), 0.28125);
    // G = E / (2 * (1 + nu)), and 2 * 1.167 = 2.334.
    QCOMPARE(beam->getG(), 2.8e7 / 2.334);

    GvMaterial* contact = mats.at(2);
    // A contact has none of these rows, and each getter gives 0 instead of failing.
    QCOMPARE(contact->getE(), 0.0);
    QCOMPARE(contact->getGama(), 0.0);
    QCOMPARE(contact->getBeamI(), 0.0);
}

void TstMaterial::seepSetters()
{
    mattest::Document doc;
    doc.add({0}, {"clay"});
    GvMaterial* m = doc.mats.at(0);
    // The first child of the material is its seepage group. Its row count shows whether a setter
    // adds rows.
    const int rowsBefore = doc.mats.childItem(0, 0)->child(0, 0)->rowCount();
    // The third value, 1e-6, has no Kz row to go to and is dropped; kz reads back as 0 below.
    m->setSeepkxkykzmu(1e-5, 2e-5, 1e-6, 0.1);
    QCOMPARE(doc.mats.childItem(0, 0)->child(0, 0)->rowCount(), rowsBefore);   // no Kz row made
    // Started at -1, a value no cell holds, so an output that was never written would show.
    double kx = -1, ky = -1, kz = -1, mu = -1;
    doc.mats.getSeepkxkykzmu(-1, 0, kx, ky, kz, mu);
    QCOMPARE(kx, 1e-5);
    QCOMPARE(ky, 2e-5);
    QCOMPARE(kz, 0.0);
    QCOMPARE(mu, 0.1);

    m->setSeepkxkykz_n_mu(3e-6, 4e-6, 5e-6, 0.33, 0.05);
    doc.mats.getSeepkxkykzmu(-1, 0, kx, ky, kz, mu);
    QCOMPARE(kx, 3e-6);
    QCOMPARE(ky, 4e-6);
    QCOMPARE(kz, 0.0);
    QCOMPARE(mu, 0.05);
    QCOMPARE(m->getSeepn(), 0.33);
    // The setter stores a number, not its text.
    QCOMPARE(m->GetValue(QStringLiteral("给水度")).typeId(), int(QMetaType::Double));

    m->setElasEV(3e4, 0.25);
    QCOMPARE(m->getE(), 3e4);
    QCOMPARE(m->getBosong(), 0.25);
    m->setSeepn(0.2);
    QCOMPARE(m->getSeepn(), 0.2);
}

// The result of getSlope() tells how the pairs compare: 0 when all four numbers are 0, 1 when the
// pair under water equals the one above, 2 when they differ.
void TstMaterial::slopePairs()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    GvMaterial* m = mats.at(0);
    double a = 0, b = 0, c = 0, d = 0;
    QCOMPARE(m->getSlope("cd", a, b, c, d), 0);   // empty texts read 0

    // Both unit weights come first, then c and friction angle for cd (5, 30), cu (8, 25) and uu
    // (12, 20). Each pair is written above and under water alike, so all three kinds give 1.
    m->setSlope(20, 10, 5, 30, 8, 25, 12, 20);
    QCOMPARE(m->getGama(), 20.0);
    QCOMPARE(m->getGamaF(), 10.0);
    for (const char* kind : {"cd", "cu", "uu"})
        QCOMPARE(m->getSlope(kind, a, b, c, d), 1);
    QCOMPARE(m->getSlope("cu", a, b, c, d), 1);
    QCOMPARE(a, 8.0);
    QCOMPARE(b, 25.0);
    QCOMPARE(c, 8.0);
    QCOMPARE(d, 25.0);
    // The nonlinear pair is not among those eight numbers and still reads 0.
    QCOMPARE(m->getSlope("nl", a, b, c, d), 0);

    // The leading underscore marks the caption under water. Now 6 stands against 5 above, so the
    // result turns from 1 to 2.
    m->SetValue(QStringLiteral("_有效应力 c(KPa)"), 6.0);
    QCOMPARE(m->getSlope("cd", a, b, c, d), 2);
    QCOMPARE(c, 6.0);

    // With a kind given, the first two numbers go above water and the last two under it.
    m->setSlope("nl", 30, 5, 28, 4);
    QCOMPARE(m->getSlope("nl", a, b, c, d), 2);
    QCOMPARE(m->GetValue(QStringLiteral("非线性Fi0(度)")), QVariant(30.0));
    QCOMPARE(m->GetValue(QStringLiteral("_非线性dFi(度)")), QVariant(4.0));

    // An unknown kind reads nothing and judges what it was given.
    const QByteArray before = mats.toByteArray();
    m->setSlope("xx", 1, 2, 3, 4);
    QCOMPARE(mats.toByteArray(), before);
    // The outputs keep what the caller put in: 1, 2 against 1, 2 is a non-zero equal pair, hence
    // 1.
    a = 1, b = 2, c = 1, d = 2;
    QCOMPARE(m->getSlope("xx", a, b, c, d), 1);
    QCOMPARE(a, 1.0);
    a = b = c = d = 0;
    // A null kind is handled like an unknown one.
    QCOMPARE(m->getSlope(nullptr, a, b, c, d), 0);
}

void TstMaterial::identity()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    GvMaterial* m = mats.at(0);
    QCOMPARE(m->GetMatName(), QStringLiteral("clay"));
    QCOMPARE(m->GetMatColorString(), QStringLiteral("RGB=[0,255,0]"));
    m->setMatName(QStringLiteral("sand"));
    m->setMatColor(QColor(1, 2, 3));
    QCOMPARE(mats.getMatName(0), QStringLiteral("sand"));
    QCOMPARE(m->GetMatColor(), QColor(1, 2, 3));
    // The colour cell shows its RGB text even though it was set from a colour.
    QCOMPARE(mats.childItem(0, 2)->text(), QStringLiteral("RGB=[1,2,3]"));

    // A type word outside the five reads as type -1.
    mats.childItem(0, 0)->setValue(QStringLiteral("接触面"));
    QCOMPARE(mats.at(0)->GetMatType(), -1);
    // The raw word is still returned, so the name and the type number can disagree.
    QCOMPARE(mats.at(0)->GetMatTypeName(), QStringLiteral("接触面"));
    // A colour stored as text converts; junk gives an invalid colour.
    mats.childItem(0, 2)->setValue(QStringLiteral("#102030"));
    QCOMPARE(mats.at(0)->GetMatColor(), QColor(0x10, 0x20, 0x30));
    mats.childItem(0, 2)->setValue(12);
    QVERIFY(!mats.at(0)->GetMatColor().isValid());

    // Copies are views on the same row.
    GvMaterial copy = *mats.at(0);
    // A write through the copy reaches the table, because a handle holds no values of its own.
    copy.setMatName(QStringLiteral("loam"));
    QCOMPARE(mats.getMatName(0), QStringLiteral("loam"));
}

// A handle bound to no row reads as empty or 0, and writing through it does nothing, so callers
// need no check before using it.
void TstMaterial::handleWithoutRow()
{
    GvMaterial none;
    QCOMPARE(none.GetMatName(), QString());
    QCOMPARE(none.GetMatType(), -1);
    QCOMPARE(none.GetValue(QStringLiteral("Kx(m/s)")), QVariant(0));
    QVERIFY(!none.GetMatColor().isValid());
    none.SetValue(QStringLiteral("Kx(m/s)"), 1.0);
    none.setMatName(QStringLiteral("x"));
    none.setMatColor(Qt::red);
    QCOMPARE(none.getE(), 0.0);
    QCOMPARE(none.getSlopeMat().gama, 0.0);
    // The leading 1 and the 10 are fixed parts of the card; the numbers read from the material are
    // all 0.
    QCOMPARE(none.getElastic_crisp(0, 0, 1), QStringLiteral(" 1 0 0 0 0 0 0 10 0  0 0 0 0 0 0 "));

    // The table's handle past its last row is such a handle.
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    // at() returns a usable handle even past the end.
    QCOMPARE(mats.at(5)->GetMatName(), QString());
    QCOMPARE(mats.getMatName(-1), QString());
    // getMatById() differs from at(): for an id outside the table it returns null, so its result
    // has to be tested.
    QVERIFY(!mats.getMatById(1));
    QVERIFY(!mats.getMatById(-1));
    QVERIFY(mats.getMatById(0));
    GvMaterials empty;
    // last() on an empty table behaves like at() and gives a handle without a row.
    QCOMPARE(empty.last()->GetMatName(), QString());
}

void TstMaterial::slopeRecordOfNewMaterial()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    const slopeMat r = mats.at(0)->getSlopeMat();
    QCOMPARE(r.name, QStringLiteral("clay"));
    QCOMPARE(r.color, QColor(Qt::green));
    QCOMPARE(r.gama, 21.0);
    QCOMPARE(r.gamaF, 11.0);
    QVERIFY(!r.isNewFill);
    QVERIFY(!r.nonlinear);
    QCOMPARE(r.tag, 0);
    const strength& up = r.upWater;
    for (double v : {up.cTotal, up.fiTotal, up.cEffective, up.fiEffective, up.cCu, up.fiCu, up.fi0, up.dFi,
                     up.poreCoefBuild, up.poreCoefDrawdown})
        QCOMPARE(v, 0.0);
    const strength& in = r.inWater;
    for (double v : {in.cTotal, in.fiTotal, in.cEffective, in.fiEffective, in.cCu, in.fiCu, in.fi0, in.dFi})
        QCOMPARE(v, 0.0);
    // Only the rows under water start with pore pressure coefficients of 0.8; those above water
    // read 0.
    QCOMPARE(in.poreCoefBuild, 0.8);
    QCOMPARE(in.poreCoefDrawdown, 0.8);
    QCOMPARE(r.dcdz, 0.0);
    QCOMPARE(r.dfidz, 0.0);
}

void TstMaterial::slopeRecordFlagsAndTypes()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    QVERIFY(mats.AddMat(3, QStringLiteral("beam")));
    QVERIFY(mats.AddMat(4, QStringLiteral("contact")));

    GvMaterial* m = mats.at(0);
    m->SetValue(QStringLiteral("是新筑土层"), true);
    m->setSlope(20, 10, 5, 30, 8, 25, 12, 20);
    // setSlope() wrote 30 both above and under water. Changing one side alone shows that the
    // record does not mix the two.
    m->SetValue(QStringLiteral("_有效应力 摩擦角(度)"), 28.0);
    // Stored as text on purpose: the record must read 40 from it.
    m->SetValue(QStringLiteral("非线性Fi0(度)"), QStringLiteral("40"));
    m->SetValue(QStringLiteral("单位深度c值增量(KPa/m)"), 1.5);
    m->SetValue(QStringLiteral("单位深度摩擦角增量(度/m)"), 0.25);
    slopeMat r = m->getSlopeMat();
    QVERIFY(r.isNewFill);
    QVERIFY(!r.nonlinear);
    // Each field from its own caption.
    QCOMPARE(r.upWater.cEffective, 5.0);
    QCOMPARE(r.upWater.fiEffective, 30.0);
    QCOMPARE(r.upWater.cCu, 8.0);
    QCOMPARE(r.upWater.fiCu, 25.0);
    QCOMPARE(r.upWater.cTotal, 12.0);
    QCOMPARE(r.upWater.fiTotal, 20.0);
    QCOMPARE(r.upWater.fi0, 40.0);
    QCOMPARE(r.inWater.fiEffective, 28.0);
    // Only the caption above water was set, so its counterpart under water stays 0.
    QCOMPARE(r.inWater.fi0, 0.0);
    QCOMPARE(r.dcdz, 1.5);
    QCOMPARE(r.dfidz, 0.25);

    // Swapping the two flags shows that each is read from its own caption.
    m->SetValue(QStringLiteral("是新筑土层"), false);
    m->SetValue(QStringLiteral("采用非线性"), true);
    r = m->getSlopeMat();
    QVERIFY(!r.isNewFill);
    QVERIFY(r.nonlinear);

    // A beam has unit weights and no strength; a contact has neither.
    const slopeMat beam = mats.at(1)->getSlopeMat();
    QCOMPARE(beam.gama, 21.0);
    QCOMPARE(beam.gamaF, 11.0);
    QCOMPARE(beam.upWater.cEffective, 0.0);
    // The beam has no stability group, so this is 0 and not the 0.8 of a new soil material.
    QCOMPARE(beam.inWater.poreCoefBuild, 0.0);
    const slopeMat contact = mats.at(2)->getSlopeMat();
    QCOMPARE(contact.gama, 0.0);
    QCOMPARE(contact.name, QStringLiteral("contact"));
    QCOMPARE(contact.color, QColor(Qt::cyan));
}

// Air has tiny weights and strengths instead of zeros. QCOMPARE on doubles is relative, so it does
// tell 1e-10 from 0.
void TstMaterial::slopeRecordForAir()
{
    const slopeMat air = GvMaterial::getSlopeMatforAir();
    QCOMPARE(air.color, QColor(Qt::white));
    QVERIFY(air.name.isEmpty());
    QCOMPARE(air.gama, 1e-10);
    QCOMPARE(air.gamaF, 1e-10);
    QVERIFY(!air.isNewFill);
    QVERIFY(!air.nonlinear);
    QCOMPARE(air.upWater.cTotal, 1e-10);
    QCOMPARE(air.upWater.dFi, 1e-10);
    QCOMPARE(air.upWater.poreCoefDrawdown, 1e-10);
    QCOMPARE(air.upWater.poreCoefBuild, 1e-10);
    QCOMPARE(air.inWater.cEffective, 1e-10);
    QCOMPARE(air.inWater.dFi, 1e-10);
    // Unlike those above water, the two coefficients under water are exactly 0.
    QCOMPARE(air.inWater.poreCoefBuild, 0.0);
    QCOMPARE(air.inWater.poreCoefDrawdown, 0.0);
    QCOMPARE(air.dcdz, 0.0);
    QCOMPARE(air.dfidz, 0.0);
    QCOMPARE(air.tag, 0);
}

void TstMaterial::slopeRecordCopies()
{
    // A default record holds zeros, not stray values.
    const slopeMat blank;
    QCOMPARE(blank.tag, 0);
    QCOMPARE(blank.gama, 0.0);
    QCOMPARE(blank.inWater.poreCoefDrawdown, 0.0);
    QVERIFY(!blank.color.isValid());

    slopeMat a = GvMaterial::getSlopeMatforAir();
    a.tag = 7;
    a.name = QStringLiteral("clay");
    // The record is a plain value: changes to b, nested strengths included, must not reach a.
    slopeMat b = a;
    b.name = QStringLiteral("sand");
    b.upWater.cTotal = 3;
    QCOMPARE(a.name, QStringLiteral("clay"));
    QCOMPARE(a.upWater.cTotal, 1e-10);
    QCOMPARE(b.tag, 7);
    slopeMat c;
    c = b;
    QCOMPARE(c.upWater.cTotal, 3.0);
    QCOMPARE(c.name, QStringLiteral("sand"));
}

void TstMaterial::cards_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fillZeroK");
    QTest::addColumn<int>("gammaFactor");
    QTest::addColumn<QString>("card");
    // Elastic: E 28000000, nu 0.167, unit weight 25, Kx = Ky = 0.
    QTest::newRow("elastic, zero K filled")
        << 0 << 1 << 0 << " 1 2.8E+07 2.8E+07 0.167 0.167 1.19966E+07 0 10 0  1E-08 1E-08 0 0 0 0 ";
    // With the flag off the zero Kx and Ky stay 0; the row above replaces each by the fill value
    // 1e-08.
    QTest::newRow("elastic, zero K kept")
        << 0 << 0 << 0 << " 1 2.8E+07 2.8E+07 0.167 0.167 1.19966E+07 0 10 0  0 0 0 0 0 0 ";
    // The last argument multiplies the unit weight: factor 0 gave 0 above, factor 1 keeps 25.
    QTest::newRow("elastic, unit weight kept")
        << 0 << 0 << 1 << " 1 2.8E+07 2.8E+07 0.167 0.167 1.19966E+07 0 10 25  0 0 0 0 0 0 ";
    // Duncan-Chang defaults: K 1200, Rf 0.7, C 0, Fi0 45, n 0.45, Kur 2400,
    // unit weight 21, Kx = Ky = 1e-5.
    QTest::newRow("E-B") << 1 << 1 << 1 << " 10 1200 0.7 0 45 0.45 2400 10 21  1E-05 1E-05 800 0.15 0 10 ";
    // Factor 2 turns the unit weight 21 into 42. Kx and Ky are not 0, so the fill flag would make
    // no difference here.
    QTest::newRow("E-mu") << 2 << 0 << 2 << " 9 1200 0.7 0 45 0.45 2400 10 42  1E-05 1E-05 0.35 0.08 6 10 ";
    // The contact card takes no arguments, so the flag and the factor in this row are not used.
    QTest::newRow("contact") << 4 << 1 << 1 << " 8 0 30 200 0.2 0.7 1E+07 0 0  1000 0 0 0 0 0 ";
}

void TstMaterial::cards()
{
    QFETCH(int, type);
    QFETCH(int, fillZeroK);
    QFETCH(int, gammaFactor);
    QFETCH(QString, card);
    GvMaterials mats;
    QVERIFY(mats.AddMat(type, QStringLiteral("m")));
    GvMaterial* m = mats.at(0);
    switch (type) {
    case 0:
        m->setElasEV(28000000, 0.167);
        m->SetValue(QStringLiteral("容重(KN/m3)"), 25);
        // Zero conductivities are set on purpose; the defaults of 1e-5 would never trigger the
        // fill.
        m->setSeepkxkykzmu(0, 0, 0, 0);
        QCOMPARE(m->getElastic_crisp(fillZeroK, 1e-08, gammaFactor), card);
        break;
    case 1:
        QCOMPARE(m->getEb_crisp(fillZeroK, 1e-08, gammaFactor), card);
        break;
    case 2:
        QCOMPARE(m->getEu_crisp(fillZeroK, 1e-08, gammaFactor), card);
        break;
    default:
        QCOMPARE(m->getContact_crisp(), card);
    }
}

void TstMaterial::reportHeads()
{
    QCOMPARE(GvMaterial::seepMatTable_head(), QStringLiteral("材料名,Kx(m/s),Ky(m/s),给水度"));
    const QString head = GvMaterial::slopeMatTable_head();
    const QStringList cells = head.split(QLatin1Char(','));
    // One name, two unit weights, two flags, ten strength cells above water, ten under it and two
    // depth gradients: 5 + 10 + 10 + 2 = 27.
    QCOMPARE(cells.size(), 27);
    QVERIFY(head.startsWith(QStringLiteral("材料名,容重(KN/m3),")));
    // The blank of the table's caption becomes ^ in the heading, because a blank would split the
    // cell in two.
    QCOMPARE(cells.at(5), QStringLiteral("有效应力^c(KPa)"));
    // Ten cells after its counterpart above water; both blocks keep the same order.
    QCOMPARE(cells.at(15), QStringLiteral("(水下)有效应力^c(KPa)"));
    QCOMPARE(cells.at(24), QStringLiteral("(水下)降落期孔压系数"));
    QCOMPARE(cells.at(26), QStringLiteral("单位深度摩擦角增量(度/m)"));
    QVERIFY(!head.endsWith(QLatin1Char(',')));
}

void TstMaterial::reportData()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    GvMaterial* m = mats.at(0);
    // Kz is left out: name, Kx, Ky and specific yield, as in the heading.
    QCOMPARE(m->seepMatTable_data(), QStringLiteral("clay,1e-05,1e-05,0"));
    QCOMPARE(m->slopeMatTable_data(),
             QStringLiteral("clay,21,11,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.8,0.8,0,0"));
    m->SetValue(QStringLiteral("采用非线性"), true);
    m->SetValue(QStringLiteral("有效应力 c(KPa)"), 12.5);
    // Lands in cell 19, in the block under water, and is printed with six significant digits.
    m->SetValue(QStringLiteral("_总应力 c(KPa)"), 1.0 / 3);
    QCOMPARE(m->slopeMatTable_data(),
             QStringLiteral("clay,21,11,0,1,12.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0.333333,0,0,0,0.8,0.8,0,0"));
}

void TstMaterial::reportNameCellKeepsColumns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "clay" << "clay";
    QTest::newRow("comma becomes the full-width comma") << "clay,wet" << "clay，wet";
    QTest::newRow("blank becomes the full-width blank") << "粘土 1" << "粘土　1";
    QTest::newRow("empty name is an empty cell") << "" << "^";
}

void TstMaterial::reportNameCellKeepsColumns()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, name));
    GvMaterial* m = mats.at(0);
    // Only the report lines replace characters in the name.
    QCOMPARE(m->GetMatName(), name);   // the table keeps the name as typed
    const QString seep = m->seepMatTable_data();
    const QString slope = m->slopeMatTable_data();
    QCOMPARE(seep.section(QLatin1Char(','), 0, 0), cell);
    // The report's table reader splits at commas and blanks and drops
    // empty cells: every line keeps its column count.
    QCOMPARE(GvStringTools::s2ss(seep).size(), 4);
    // With its comma kept, "clay,wet" would give 5 and 28 cells here and shift every value by one
    // column.
    QCOMPARE(GvStringTools::s2ss(slope).size(), 27);
    QCOMPARE(GvStringTools::s2ss(slope).first(), cell);
}

void TstMaterial::dumps()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    QVERIFY(mats.AddMat(4, QStringLiteral("contact")));
    // A line is put in first to show that the dumps append to the list and do not clear it.
    QStringList lines{QStringLiteral("kept")};
    mats.at(0)->dump_seep(lines);
    // The order is kx, ky, kz, n, mu; kz is 0 for want of a row.
    QCOMPARE(lines, (QStringList{"kept", "//kx ky kz n mu ", "   *seep,1e-05,1e-05,0,0.4,0"}));

    // All seepage values 0: the line without its comment.
    lines.clear();
    mats.at(1)->dump_seep(lines);
    QCOMPARE(lines, QStringList{"   *seep,0,0,0,0,0"});

    // A fresh material has no strength: no lines.
    lines.clear();
    mats.at(0)->dump_slope(lines);
    QVERIFY(lines.isEmpty());

    GvMaterial* m = mats.at(0);
    // Equal pairs above and under water make getSlope() return 1, and the line carries the pair
    // once.
    m->setSlope("cd", 10, 30, 10, 30);
    mats.at(0)->dump_slope(lines);
    QCOMPARE(lines, QStringList{"   *slope_cd,10,30"});

    lines.clear();
    // These pairs differ, so the cu line carries four numbers, those above water first.
    m->setSlope("cu", 5, 20, 6, 21.5);
    // Even 1e-7 counts as a value and gets a line. The uu pair was never set, so it has none.
    m->setSlope("nl", 1e-7, 0, 0, 0);
    m->dump_slope(lines);
    QCOMPARE(lines, (QStringList{"   *slope_cd,10,30", "   *slope_cu,5,20,6,21.5", "   *slope_nl,1e-07,0,0,0"}));

    // The virtual dumps write nothing.
    lines.clear();
    m->dump(lines);
    m->dump_stress(lines);
    QVERIFY(lines.isEmpty());
}

GV_TEST_CLASS(TstMaterial)
#include "tst_material.moc"
