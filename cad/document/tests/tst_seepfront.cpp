// The seepage front end of a document: the refusal without a material
// shift, node thickness from graded regions, the run of the solve dialog
// kept by the document (going on when the dialog closes, its results kept,
// its dialog opened again while it goes on), the reaction to a changed
// material table, and the text dump.
#include "tst_docfixture.h"

#include "gvcaditemregistry.h"
#include "gvseepinterface.h"
#include "seepboundlists.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "options.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace doctest;

namespace {

// Messages through the sink while alive.
struct SinkLines
{
    // The callback captures nothing and writes to the static list, so it works for whichever
    // instance is alive. The list is cleared after the sink is in place, so a test sees only its
    // own lines and not those of an earlier one.
    SinkLines()
    {
        GvMsg::Sink sink;
        sink.line = [](const QString& line) { lines() << line; };
        old = GvMsg::setSink(sink);
        lines().clear();
    }
    ~SinkLines() { GvMsg::setSink(old); }
    // One list serves all instances, since the sink's callback has no object to reach. It keeps
    // its text after the destructor and is emptied by the next constructor.
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    // The sink found at construction, put back by the destructor; without that, later tests would
    // still write into this list.
    GvMsg::Sink old;
};

// Two materials that let water through, shift tables made, the fixture mesh.
void seepModel(GvCAD2dApp& doc)
{
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("粘土"));
    mats->AddMat(0, QStringLiteral("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-6, 1e-6, 0, 0.1);
    mats->at(1)->setSeepkxkykzmu(1e-4, 1e-4, 0, 0.2);
    // Called while the mesh is still empty: materialChange() shows that this call can clear a mesh
    // whose saved names no longer fit the table.
    mats->matChanged();
    fillMesh(*doc.getMesh());
    doc.getMesh()->saveMatNames(mats->getMatNames());
}

// A thickness region of value t over the model rectangle (model coordinates).
GvCadItem* thickRegion(GvCAD2dApp& doc, QRectF r, double t)
{
    GvCadItem* item = GvCadItemRegistry::create(111);
    // Items are given here with y negated and a factor of 1, where twoSquares() passes model y
    // with a factor of -1. For the rectangle from (-0.5, -0.5) to (1.5, 1.5) the nodes are (-0.5,
    // 0.5), (1.5, 0.5), (1.5, -1.5) and (-0.5, -1.5).
    const QList<QPointF> nodes{QPointF(r.left(), -r.top()), QPointF(r.right(), -r.top()),
                               QPointF(r.right(), -r.bottom()), QPointF(r.left(), -r.bottom())};
    item->SetNodes(&nodes, 1);
    item->GetProperty()->setPropertyValue(QStringLiteral("默认值"), t);
    doc.addItem(item, true);
    return item;
}

} // namespace

// QtTest runs the slots in the order declared. Each test builds its own document, but the solve
// dialogs are top-level widgets of the whole program, so a test that opens one must close it
// before it returns.
class TstSeepFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noShiftMatrix();
    void thickness_data();
    void thickness();
    void runOutlivesItsDialog();
    void runningRunKeepsTheStates();
    void laplace();
    void materialChange_data();
    void materialChange();
    void removedMaterialEmptiesItems();
    void dumpFile();
    void boundariesHandedOver_data();
    void boundariesHandedOver();
    void directSolve();

private:
    ProgramScope program;
};

void TstSeepFront::initTestCase()
{
    options::create();
}

void TstSeepFront::noShiftMatrix()
{
    SinkLines sink;
    GvCAD2dApp doc;
    // The first argument chooses between a direct solve (false) and the dialog (true); the second
    // marks an unsteady run. Both ways must be refused with -1 here.
    QCOMPARE(doc.seepSolve(false, false), -1);
    QVERIFY(SinkLines::lines().contains(QStringLiteral("没有材料置换矩阵;")));
    QCOMPARE(doc.seepSolve(true, false), -1);
    // Hidden widgets count too: the refusal must come before a dialog is even made. The class is
    // matched by its name, as in closeDialogs() and openDialog().
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->inherits("DialogSeepSolv"));
}

void TstSeepFront::thickness_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("unsteady");
    QTest::newRow("steady") << false << false;
    // Unlike permeability regions, which boundariesHandedOver() expects in steady runs only.
    QTest::newRow("unsteady: thickness still applies") << false << true;
    QTest::newRow("hidden region") << true << false;
}

void TstSeepFront::thickness()
{
    QFETCH(bool, hidden);
    QFETCH(bool, unsteady);
    GvCAD2dApp doc;
    seepModel(doc);
    femdb* mesh = doc.getMesh();
    // Left of x = 1.5 (model rectangle y from 0 to 1).
    GvCadItem* region = thickRegion(doc, QRectF(QPointF(-0.5, -0.5), QPointF(1.5, 1.5)), 2.5);
    region->setVisible(!hidden);
    // What an earlier run left.
    for (int i = 0; i < mesh->countOfNode(); ++i)
        mesh->setNodeThick1p(i, 3);
    // The return code is left unchecked on purpose: the model has no boundary conditions, and the
    // test is about the thickness the call leaves on the mesh nodes.
    doc.seepSolve(false, unsteady);
    for (int i = 0; i < mesh->countOfNode(); ++i) {
        // A node at x = 1 expects 2.5 and one at x = 2 expects 1. With the region hidden both
        // expect 1, so the 3 planted above must be reset on nodes no region covers, not just
        // overwritten on covered ones.
        const bool covered = !hidden && mesh->get1x(i) < 1.5;
        QCOMPARE(mesh->get1t(i), covered ? 2.5 : 1.0);
    }
}

namespace {

// Closing alone may leave the deletion queued for the event loop, which a test need not enter
// again. Delivering the deferred deletes here keeps a dialog from lasting into the next test.
void closeDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("DialogSeepSolv"))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The solve dialog on the screen.
QWidget* openDialog()
{
    // Visibility is tested so that a dialog already closed but not yet deleted is not taken for an
    // open one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("DialogSeepSolv") && w->isVisible())
            return w;
    return nullptr;
}

// Two unit squares between heads 10 (x = 0) and 4 (x = 2) on the model's
// mesh: h = 10 - 3x.
void twoSquares(GvCAD2dApp& doc)
{
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->matChanged();
    femdb* mesh = doc.getMesh();
    // Nodes 0 to 2 are the lower row and 3 to 5 the upper, both from left to right.
    const double xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (const auto& p : xy)
        mesh->AddXYZ(p);
    // Both squares run counter-clockwise and share the edge between nodes 1 and 4, so flow passes
    // from one to the other.
    const int q1[4] = {0, 1, 4, 3}, q2[4] = {1, 2, 5, 4};
    mesh->AddEle(femConst::Quad4, 0, 0, q1);
    mesh->AddEle(femConst::Quad4, 0, 0, q2);
    mesh->sortbyloadid();
    mesh->saveMatNames(mats->getMatNames());
    // Each head item is a vertical line along one side: x = 0 meets nodes 0 and 3, x = 2 meets
    // nodes 2 and 5. That leaves nodes 1 and 4 for the solver to find.
    for (auto [x, h] : {std::pair{0.0, 10.0}, std::pair{2.0, 4.0}}) {
        GvCadItem* item = GvCadItems::newItem(18, QStringLiteral("工况1"));
        const QList<QPointF> model{QPointF(x, 0), QPointF(x, 1)};
        item->SetNodes(&model, -1);
        doc.addItem(item, true);
        item->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), h);
    }
}

// True for exactly one state whose first node variable is the head 10 - 3x at every node: 10 at x
// = 0, 7 at x = 1, 4 at x = 2. No state, or a second one, gives false.
bool headsAreLinear(const GvCAD2dApp& doc)
{
    const femStates* states = doc.getSeepStates();
    const femdb* mesh = doc.getMesh();
    if (states->count() != 1)
        return false;
    for (int n = 0; n < mesh->countOfNode(); ++n)
        if (!(std::fabs(states->at(0)->get1NodeValue(n, 0) - (10 - 3 * mesh->get1x(n))) < 1e-6))
            return false;
    return true;
}

} // namespace

// The document keeps the dialog's run: 退出 while it runs closes the
// dialog, the run goes on, its states land in the model and its last
// lines reach the message line.
void TstSeepFront::runOutlivesItsDialog()
{
    GvCAD2dApp doc;
    twoSquares(doc);
    // With the dialog asked for, the call returns 0 as soon as the dialog is up; the solve starts
    // only at the click on the run button below.
    QCOMPARE(doc.seepSolve(true, false), 0);
    QPointer<QWidget> dialog = openDialog();
    QVERIFY(dialog);
    // The run is found as a child of the document, not of the dialog, and that ownership lets it
    // survive the dialog's deletion. The guarded pointer turns null if it is deleted after all.
    QPointer<GvSeepInterface> run = doc.findChild<GvSeepInterface*>();
    QVERIFY(run);
    // The run works on the document's own mesh, not a copy.
    QCOMPARE(run->mesh(), doc.getMesh());
    // Both spies are set before the click, so that nothing the run emits is missed.
    QSignalSpy done(run.data(), &GvSeepInterface::finished);
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButtonRun"))->click();
    QVERIFY(run->isRunning());
    dialog->findChild<QPushButton*>(QStringLiteral("pushButtonExit"))->click();
    // Forces the closed dialog's queued deletion now, so the null check proves it is really gone
    // while the run is not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    QVERIFY(run);
    // The run may have ended already, and wait() looks only for a further signal; without the
    // count test first, a quick run would time out after 60 seconds.
    QVERIFY(done.count() > 0 || done.wait(60000));
    QCOMPARE(done.at(0).at(0).toInt(), 0);
    QVERIFY(headsAreLinear(doc));
    // The text is the second argument of the message signal. Other lines may come before or after
    // it, so the whole list is searched and only the beginning is compared.
    bool told = false;
    for (const QList<QVariant>& args : said)
        told = told || args.at(1).toString().startsWith(QStringLiteral("工况0:求解完成;"));
    QVERIFY(told);

    // Ended, the run stays until the next solve, which replaces it.
    QVERIFY(run);
    QCOMPARE(doc.seepSolve(true, false), 0);
    // Checked without delivering deferred deletes first: the old run has to be gone by the time
    // the new solve returns.
    QVERIFY(run.isNull());
    QVERIFY(openDialog());
    closeDialogs();
}

// While the dialog's run goes on, a new solve opens its dialog again
// (progress and stop, no new run) and a direct one is refused; the states
// are the run's when it ends.
void TstSeepFront::runningRunKeepsTheStates()
{
    SinkLines sink;
    GvCAD2dApp doc;
    twoSquares(doc);
    QCOMPARE(doc.seepSolve(true, false), 0);
    QWidget* dialog = openDialog();
    QPointer<GvSeepInterface> run = doc.findChild<GvSeepInterface*>();
    QSignalSpy done(run.data(), &GvSeepInterface::finished);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButtonRun"))->click();
    // Closed through the window this time, not the exit button; the run must go on in this case as
    // well.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(run && run->isRunning());

    // A direct solve has no dialog to show for the run in progress, so it is refused with -1 and a
    // message.
    QCOMPARE(doc.seepSolve(false, false), -1);
    QVERIFY(SinkLines::lines().contains(QStringLiteral("求解渗流:上一次求解尚未结束;")));
    // Asked for as unsteady although the run going on is steady: the call still succeeds, and the
    // count of one below shows that no second run was made.
    QCOMPARE(doc.seepSolve(true, true), 0);
    QCOMPARE(doc.findChildren<GvSeepInterface*>().size(), 1);
    QWidget* again = openDialog();
    QVERIFY(again);
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    QVERIFY(!again->findChild<QPushButton*>(QStringLiteral("pushButtonStop"))->isHidden());
    QVERIFY(!again->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());
    QVERIFY(done.count() > 0 || done.wait(60000));
    QVERIFY(headsAreLinear(doc));
    closeDialogs();
}

void TstSeepFront::laplace()
{
    GvCAD2dApp doc;
    seepModel(doc);
    // The mesh is compared as serialized bytes, so any change to what it stores would show.
    const QByteArray before = doc.getMesh()->toByteArray();
    QCOMPARE(doc.seepSolve_laplace(), 0);
    QCOMPARE(doc.getMesh()->toByteArray(), before);
}

void TstSeepFront::materialChange_data()
{
    // Picks the edit made in materialChange(); "colour" has no branch of its own there and falls
    // to the last else.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("why");
    QTest::newRow("rename the last") << QStringLiteral("rename") << true
                                     << QStringLiteral("提示:材料表顺序或者名称已经被修改,需要重新划分网格,");
    QTest::newRow("remove the last") << QStringLiteral("remove") << true
                                     << QStringLiteral("提示:材料表被修改,需要重新划分网格,");
    // An addition at the end leaves the earlier materials' names and places as they were, so the
    // mesh and its results still fit.
    QTest::newRow("append one") << QStringLiteral("append") << false << QString();
    QTest::newRow("recolour") << QStringLiteral("colour") << false << QString();
}

void TstSeepFront::materialChange()
{
    QFETCH(QString, change);
    QFETCH(bool, cleared);
    QFETCH(QString, why);
    SinkLines sink;
    GvCAD2dApp doc;
    fillModel(doc);
    GvMaterials* mats = doc.getMaterials();
    // Gives the mesh the names in force before the edit, against which a rename or removal can be
    // noticed.
    doc.getMesh()->saveMatNames(mats->getMatNames());
    // Mesh results must exist beforehand, or the zero counts expected after a clearing would prove
    // nothing.
    QVERIFY(doc.getSeepStates()->count() > 0 && doc.getStressStates()->count() > 0);
    const int elements = doc.getMesh()->countOfEle();
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    if (change == QStringLiteral("rename"))
        mats->at(mats->count() - 1)->setMatName(QStringLiteral("新名"));
    else if (change == QStringLiteral("remove"))
        mats->removeRow(mats->count() - 1);
    else if (change == QStringLiteral("append"))
        mats->AddMat(0, QStringLiteral("新料"));
    else
        mats->at(0)->setMatColor(QColor(1, 2, 3));
    mats->matChanged();
    // This general notice is expected in all four cases, even where the mesh is kept; the reason
    // for a clearing goes through the document's message signal instead.
    QVERIFY(SinkLines::lines().contains(QStringLiteral("提示:材料表顺序、或者名称、或者颜色已经被修改")));
    if (cleared) {
        QCOMPARE(doc.getMesh()->countOfEle(), 0);
        QCOMPARE(doc.getSeepStates()->count(), 0);
        QCOMPARE(doc.getStressStates()->count(), 0);
        bool told = false;
        for (const QList<QVariant>& args : said)
            told = told || args.at(1).toString() == why;
        QVERIFY(told);
    } else {
        QCOMPARE(doc.getMesh()->countOfEle(), elements);
        QVERIFY(doc.getSeepStates()->count() > 0);
        QVERIFY(doc.getStressStates()->count() > 0);
    }
}

// Two zones name different materials and one material is removed: the zone that used it must lose
// its name, the other must keep it.
void TstSeepFront::removedMaterialEmptiesItems()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("粘土"));
    mats->AddMat(0, QStringLiteral("砂"));
    GvCadItem* zone = GvCadItems::newItem(10, QString());
    const QList<QPointF> nodes{QPointF(0, 0), QPointF(1, 0), QPointF(1, -1)};
    zone->SetNodes(&nodes, 1);
    zone->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), QStringLiteral("砂"));
    GvCadItem* kept = GvCadItems::newItem(10, QString());
    kept->SetNodes(&nodes, 1);
    kept->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), QStringLiteral("粘土"));
    doc.addItem(zone, true);
    doc.addItem(kept, true);
    mats->removeRow(1);
    mats->matChanged();
    // The second argument differs from the expected empty text, so a result that merely echoed it
    // would fail. The next line does the reverse, with an empty argument and a name expected.
    QCOMPARE(zone->GetProperty()->GetValue(QStringLiteral("材料名"), QStringLiteral("x")).toString(), QString());
    QCOMPARE(kept->GetProperty()->GetValue(QStringLiteral("材料名"), QString()).toString(), QStringLiteral("粘土"));
    // The choices follow the table, and the kept name its colour.
    const QList<QVariant> choices = kept->GetProperty()->getAttachData(QStringLiteral("材料名")).toList();
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices.first().toString(), QStringLiteral("粘土"));
    QCOMPARE(kept->getColor(), mats->getColor(QStringLiteral("粘土")));
}

void TstSeepFront::dumpFile()
{
    QTemporaryDir dir;
    GvCAD2dApp doc;
    doc.getMaterials()->AddMat(0, QStringLiteral("粘土"));
    GvCadItem* zone = GvCadItems::newItem(10, QString());
    const QList<QPointF> nodes{QPointF(0, 0), QPointF(1, 0), QPointF(1, -1)};
    zone->SetNodes(&nodes, 1);
    doc.addItem(zone, true);
    QStringList expected;
    // The expected text is built from the same dump() calls, materials before items, so the test
    // fixes order, encoding and line ends rather than the wording.
    doc.getMaterials()->at(0)->dump(expected);
    zone->dump(expected);
    const QString file = dir.filePath(QStringLiteral("dump.txt"));
    // Old content is planted so that a dump that appended to the file, or left a tail of it, would
    // fail the byte comparison.
    QVERIFY(writeFile(file, QByteArrayLiteral("old old old old old old old old old old old old old old")));
    QVERIFY(doc.dump(file));
    QByteArray bytes;
    // Each line is encoded as GBK and ends in a single '\n', the last one included.
    for (const QString& line : expected)
        bytes += GvTextCodec::toGbk(line) + '\n';
    QCOMPARE(fileBytes(file), bytes);
    QVERIFY(!doc.dump(dir.filePath(QStringLiteral("no/such/folder/dump.txt"))));
}

namespace {

// Takes model coordinates, as twoSquares() does, and hands the item back so that the caller can
// set its values and visibility before the solve.
GvCadItem* addBoundary(GvCAD2dApp& doc, int type, const QList<QPointF>& model)
{
    GvCadItem* item = GvCadItems::newItem(type, QStringLiteral("工况1"));
    item->SetNodes(&model, -1);
    doc.addItem(item, true);
    return item;
}

} // namespace

void TstSeepFront::boundariesHandedOver_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("unsteady");
    QTest::newRow("steady") << false << false;
    QTest::newRow("unsteady") << false << true;
    QTest::newRow("hidden") << true << false;
}

void TstSeepFront::boundariesHandedOver()
{
    QFETCH(bool, hidden);
    QFETCH(bool, unsteady);
    GvCAD2dApp doc;
    seepModel(doc);
    GvCadItem* head = addBoundary(doc, 18, {QPointF(0, 0), QPointF(0, 1)});
    head->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), 12.5);
    head->GetProperty()->setPropertyValue(QStringLiteral("名称"), QStringLiteral("上游"));
    QList<GvCadItem*> items{head};
    items << addBoundary(doc, 20, {QPointF(2, 0), QPointF(2, 1)});
    items << addBoundary(doc, 19, {QPointF(1, 1), QPointF(2, 1)});
    items << addBoundary(doc, 23, {QPointF(0, 1), QPointF(1, 1)});
    items << addBoundary(doc, 30, {QPointF(0, 0), QPointF(1, 0)});
    GvCadItem* perm = GvCadItemRegistry::create(112);
    // Already in item coordinates with y negated: it covers x from 0 to 2 and y from 0 to 1 of the
    // model.
    const QList<QPointF> square{QPointF(0, 0), QPointF(2, 0), QPointF(2, -1), QPointF(0, -1)};
    perm->SetNodes(&square, 1);
    doc.addItem(perm, true);
    items << perm;
    for (GvCadItem* item : items)
        item->setVisible(!hidden);

    // The dialog form is used because it leaves a run that can be inspected before anything is
    // solved; the run button is never pressed here.
    QCOMPARE(doc.seepSolve(true, unsteady), 0);
    QVERIFY(openDialog());
    GvSeepInterface* run = doc.findChild<GvSeepInterface*>();
    QVERIFY(run);
    const SeepBoundLists& b = run->bounds();
    if (hidden) {
        QVERIFY(b.heads.isEmpty() && b.faces.isEmpty() && b.timeHeads.isEmpty() && b.lineHeads.isEmpty());
        QCOMPARE(run->kxGrids.count(), 0);
        // Needed before the early return too, or the dialog would still be on the screen for the
        // next test.
        closeDialogs();
        return;
    }
    // The list is searched, not indexed, so other heads and their order do not matter; value,
    // name, key and points must all match in the same entry.
    bool upstream = false;
    for (const SeepHeadBound& h : b.heads)
        upstream = upstream || (h.h == 12.5 && h.name == QStringLiteral("上游") && h.key == -1
                                && h.points == QList<QPointF>{QPointF(0, 0), QPointF(0, 1)});
    QVERIFY(upstream);
    QCOMPARE(b.faces, (QList<QList<QPointF>>{{QPointF(2, 0), QPointF(2, 1)}}));
    QCOMPARE(b.timeHeads.size(), 1);
    QCOMPARE(b.lineHeads.size(), 1);
    // Permeability regions count in steady runs only.
    QCOMPARE(run->kxGrids.count() > 0, !unsteady);
    QCOMPARE(run->kyGrids.count() > 0, !unsteady);
    closeDialogs();
}

void TstSeepFront::directSolve()
{
    GvCAD2dApp doc;
    twoSquares(doc);
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    // Unlike the dialog's run, a direct solve is over when the call returns: the states are read
    // at once, with no signal awaited.
    const int rc = doc.seepSolve(false, false);
    QVERIFY2(rc >= 0, qPrintable(QString::number(rc)));
    QVERIFY(headsAreLinear(doc));
    QVERIFY(said.count() > 0);   // the run's lines reach the message line
}

GV_TEST_CLASS(TstSeepFront)
#include "tst_seepfront.moc"
