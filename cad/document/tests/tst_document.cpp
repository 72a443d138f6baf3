// The document's views: what a first view makes and a second view shares,
// text height and work folder from the options, which view may go first,
// the save prompt and closing, the seepage test of an element, clearing
// the mesh, the selection's choice lists and the zone-name seam.
#include "tst_docfixture.h"

#include "gvhostpaths.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace doctest;

// Exercises a real GvCAD2dApp from construction to closing, with files in temporary folders and
// dialogs answered by a hook instead of a user. Most tests build their own document, often fill it
// with fillModel, then compare it with a clone, a reopened file or the state before a call. The
// option table is process-wide, so it is created once and two of its entries are reset before each
// test row; a test that needs another value must set it before it constructs a document. The _data
// slots supply the rows that the slot of the same name fetches.
class TstDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstView();
    void textHeight_data();
    void textHeight();
    void workFolderOfNewModel();
    void workFolderBesideFile();
    void secondViewShares();
    void eitherViewGoesFirst_data();
    void eitherViewGoesFirst();
    void closeW_data();
    void closeW();
    void isSeepElement_data();
    void isSeepElement();
    void meshClearEmptiesSharedData();
    void selectionOffersLayersAndMaterials();
    void zoneMatNameThroughMaker();

private:
    // Kept as a member so that the name and version hold for every slot run on this object;
    // firstView compares the file version with the 7.7 set here.
    ProgramScope program;
};

// Qt Test runs this once, ahead of the first init(), which already writes into the option table.
void TstDocument::initTestCase()
{
    options::create();
}

// Runs before every data row as well as every plain test, so a text height or work folder set by
// one row never reaches the next.
void TstDocument::init()
{
    options::setOption_cad(QStringLiteral("字高"), 12);
    options::setOption_cad(QStringLiteral("默认工作目录"), QStringLiteral("c:/temp"));
}

void TstDocument::firstView()
{
    GvCAD2dApp doc;
    QCOMPARE(doc.getSessionName(), QStringLiteral("建模"));
    QVERIFY(doc.MeshIsVisible());
    QVERIFY(!doc.deformedMeshVisible);
    QVERIFY(doc.getFilePath().isEmpty() && doc.getBaseName().isEmpty());
    QVERIFY(!doc.isOpenedFromFile());
    QVERIFY(doc.Slope_GetJobs().isEmpty());
    // The shift tables are the table's, named as the document names them.
    GvMaterials* mats = doc.getMaterials();
    // The tables are tested for null before the next lines read their names; a failed QVERIFY
    // leaves the function at once.
    QVERIFY(mats && mats->matShiftTable_seep && mats->matShiftTable_stress);
    QCOMPARE(mats->matShiftTable_seep->name, QStringLiteral("渗透材料置换"));
    QCOMPARE(mats->matShiftTable_stress->name, QStringLiteral("应力材料置换"));
    // Both sets lie over the document's mesh; the seepage set knows its names.
    QCOMPARE(doc.getSeepStates()->getDb(), doc.getMesh());
    QCOMPARE(doc.getStressStates()->getDb(), doc.getMesh());
    QCOMPARE(*doc.getSeepStates()->getNodeVNames(), femStateTableHeads::Seep2d_Node());
    // Unlike the seepage set, the stress set starts without node variables; fillModel has to give
    // it table heads before it adds states.
    QCOMPARE(doc.getStressStates()->numofNodeVar(), 0);
    // The mesh starts at four nodes an element. isSeepElement, which needs six and eight, builds
    // another mesh and assigns it over the document's.
    QCOMPARE(doc.getMesh()->getMaxNumofNodeof1ele(), 4);
    QCOMPARE(doc.getJobTree()->name, QString());
    QVERIFY(doc.getContactPair()->firstMaterials.isEmpty());
    QCOMPARE(doc.layers().names().size(), 8);
    // Readers outside a model read see the program's version.
    QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);
}

// "first" is the label size of a new document and "second" that of its clone. The two have
// different minimums, 10 and 4, so an option of 3 gives 10 and 4 while 12 exceeds both and is
// kept. Text that is no number converts to 0 and ends at the same minimums.
void TstDocument::textHeight_data()
{
    QTest::addColumn<QVariant>("option");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::newRow("3: raised to the least") << QVariant(3) << 10.0 << 4.0;
    QTest::newRow("12 kept") << QVariant(12) << 12.0 << 12.0;
    QTest::newRow("no number reads 0") << QVariant(QStringLiteral("高")) << 10.0 << 4.0;
}

void TstDocument::textHeight()
{
    QFETCH(QVariant, option);
    QFETCH(double, first);
    QFETCH(double, second);
    // Set before the document exists, because the size is checked straight after construction with
    // no call in between that could apply it.
    options::setOption_cad(QStringLiteral("字高"), option);
    GvCAD2dApp doc;
    QCOMPARE(doc.labelPointSize, first);
    // With option 3 the first view holds 10, which a minimum of 4 would leave alone. The expected
    // 4 therefore shows that the clone's size comes from the option and not from the first view.
    std::unique_ptr<GvCAD2dApp> view(doc.clone());
    QCOMPARE(view->labelPointSize, second);
}

void TstDocument::workFolderOfNewModel()
{
    // Without a default work folder: 临时文件 under the scratch root.
    options::setOption_cad(QStringLiteral("默认工作目录"), QString());
    // Both paths go through QDir below, so a relative scratch root still compares equal to its
    // absolute form.
    GvCAD2dApp bare;
    const QString expected = GvHostPaths::tempRoot() + QStringLiteral("/临时文件");
    QCOMPARE(QDir(bare.getWorkDir()).absolutePath(), QDir(expected).absolutePath());
    QVERIFY(QDir(expected).exists());

    // With one: 临时文件 under it, made with its parents.
    QTemporaryDir root;
    // Neither a nor a/b exists in the fresh temporary folder, so the existence check at the end
    // also proves that the missing parents were made.
    const QString folder = root.filePath(QStringLiteral("a/b"));
    options::setOption_cad(QStringLiteral("默认工作目录"), folder);
    GvCAD2dApp doc;
    QCOMPARE(doc.getWorkDir(), folder + QStringLiteral("/临时文件"));
    QVERIFY(QDir(doc.getWorkDir()).exists());
}

// dam.b.gv8 in a folder m works in m/dam, whether saved or opened there.
void TstDocument::workFolderBesideFile()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("m")));
    const QString folder = root.filePath(QStringLiteral("m"));
    const QString path = folder + QStringLiteral("/dam.b.gv8");
    GvCAD2dApp doc;
    QVERIFY(doc.save(path));
    // The base name ends at the first dot, not the last: dam.b.gv8 gives dam, and the work folder
    // m/dam follows from it.
    QCOMPARE(doc.getBaseName(), QStringLiteral("dam"));
    QCOMPARE(doc.getFileName(), QStringLiteral("dam.b.gv8"));
    QCOMPARE(doc.getFileFolder(), folder);
    QCOMPARE(doc.getWorkDir(), folder + QStringLiteral("/dam"));
    QVERIFY(QDir(doc.getWorkDir()).exists());
    QVERIFY(!doc.isOpenedFromFile());   // saved, not opened

    // Removes the folder that save() made; otherwise the last check would pass even if open() made
    // none.
    QDir(doc.getWorkDir()).removeRecursively();
    GvCAD2dApp opened;
    QVERIFY(opened.open(path));
    QVERIFY(opened.isOpenedFromFile());
    QCOMPARE(opened.getFilePath(), path);
    QCOMPARE(opened.getWorkDir(), folder + QStringLiteral("/dam"));
    QVERIFY(QDir(opened.getWorkDir()).exists());
}

void TstDocument::secondViewShares()
{
    QTemporaryDir root;
    GvCAD2dApp doc;
    fillModel(doc);
    // Saving gives the source a path, a base name and a work folder beside the file. Without them,
    // the view's empty path and equal work folder would prove little.
    QVERIFY(doc.save(root.filePath(QStringLiteral("x.gv8"))));
    // A new document shows its mesh, so it is turned off before cloning: the view's flag is then
    // checked against a value other than that starting one.
    doc.setMeshVisible(false);
    std::unique_ptr<GvCAD2dApp> view(doc.clone());
    QVERIFY(!view->parent());
    // Copies of every item, none of the source's own.
    QCOMPARE(view->GvItems().size(), doc.GvItems().size());
    QVERIFY(!view->GvItems().isEmpty());
    // Equal counts alone would also fit a shared list; different first pointers show that the view
    // has its own item objects.
    QVERIFY(view->GvItems().first() != doc.GvItems().first());
    QCOMPARE(view->getUndo()->count(), 0);   // not journalled
    // The same six objects.
    QCOMPARE(view->getMaterials(), doc.getMaterials());
    QCOMPARE(view->getMesh(), doc.getMesh());
    QCOMPARE(view->getSeepStates(), doc.getSeepStates());
    QCOMPARE(view->getStressStates(), doc.getStressStates());
    QCOMPARE(view->getJobTree(), doc.getJobTree());
    QCOMPARE(view->getContactPair(), doc.getContactPair());
    // No jobs, no identity, the source's work folder, a stage of its own.
    QVERIFY(view->Slope_GetJobs().isEmpty());
    QCOMPARE(doc.Slope_GetJobs().size(), 2);
    QVERIFY(view->getFilePath().isEmpty() && view->getBaseName().isEmpty());
    QCOMPARE(view->getWorkDir(), doc.getWorkDir());
    // A new document starts in stage 建模, but a clone starts with an empty stage name.
    QCOMPARE(view->getSessionName(), QString());
    QCOMPARE(view->deformedState, -1);
    QVERIFY(!view->MeshIsVisible());
    QVERIFY(!view->deformedMeshVisible);

    // Only some types: copies of those alone.
    QList<int> lines{1};
    // This constructor takes the types to copy. fillModel adds an item of each class the factory
    // gives, so a filter that let other types through would make the count larger than that of
    // type 1.
    GvCAD2dApp onlyLines(&doc, lines);
    QCOMPARE(onlyLines.GvItems().size(), doc.GvItems(1).size());
}

// The shared data live until the last view that refers to them goes,
// whichever view that is (the address sanitizer sees a use after free).
void TstDocument::eitherViewGoesFirst_data()
{
    QTest::addColumn<bool>("firstViewFirst");
    QTest::newRow("first view destroyed first") << true;
    QTest::newRow("second view destroyed first") << false;
}

// Plain pointers are used because the test itself decides the order of destruction. Three views
// refer to one set of shared data: one goes first, the other two are checked, then the third is
// left alone with the data.
void TstDocument::eitherViewGoesFirst()
{
    QFETCH(bool, firstViewFirst);
    auto* doc = new GvCAD2dApp;
    fillModel(*doc);
    GvCAD2dApp* view = doc->clone();
    GvCAD2dApp* third = view->clone();   // a second view of a second view
    GvCAD2dApp* gone = firstViewFirst ? doc : view;
    GvCAD2dApp* kept = firstViewFirst ? view : doc;
    delete gone;
    // Writes through a surviving view after the first deletion. The loop then expects four names
    // in both survivors, the three of fillModel and this one, so the data must be alive and still
    // common to them.
    QVERIFY(kept->getMaterials()->AddMat(0, QStringLiteral("新")));
    for (GvCAD2dApp* v : {kept, third}) {
        QCOMPARE(v->getMaterials()->getMatNames().size(), 4);
        QCOMPARE(v->getMesh()->countOfEle(), 3);
        // fillStates adds one state for each load step from 0 to the highest. The triangle of
        // fillMesh belongs to stage 1, so the steps are 0 and 1 and the count is 2.
        QCOMPARE(v->getSeepStates()->count(), 2);
        // A state keeps a reference to the mesh as well, so it too must still point at the shared
        // one after a view has gone.
        QCOMPARE(v->getStressStates()->at(1)->getDb(), v->getMesh());
        QCOMPARE(v->getJobTree()->rowCount(), 1);
        QCOMPARE(v->getContactPair()->contactMaterials.size(), 1);
        QVERIFY(v->isSeepElement(-1, 0));
    }
    delete kept;
    // The third view was cloned from the second, not from the first, and must keep the mesh when
    // both are gone.
    QCOMPARE(third->getMesh()->countOfEle(), 3);
    delete third;
}

// A row's three inputs are whether to ask, whether the document has items and whether it has a
// file of its own; "failing" then blocks that file. The outcome is whether the document closes and
// whether a file lies at the path afterwards. A document without items closes unasked even when
// asking is on, and a save that does not succeed keeps the document open.
void TstDocument::closeW_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("withItems");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("button");    // of the prompt; empty: no prompt expected
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("failing");   // the own file cannot be written
    QTest::newRow("no items: no prompt") << true << false << false << QString() << true << false << false;
    QTest::newRow("not asked") << false << true << false << QString() << true << false << false;
    QTest::newRow("do not exit") << true << true << false << QStringLiteral("不退出") << false << false
                                 << false;
    QTest::newRow("do not save") << true << true << false << QStringLiteral("不保存") << true << false
                                 << false;
    QTest::newRow("save to own file") << true << true << true << QStringLiteral("保存") << true << true
                                      << false;
    // With no file of its own the document needs a name, so saving leads to the file dialog, which
    // the hook rejects.
    QTest::newRow("save, name dialog cancelled: stays")
        << true << true << false << QStringLiteral("保存") << false << false << false;
    QTest::newRow("save to own file fails: stays")
        << true << true << true << QStringLiteral("保存") << false << false << true;
    // The dash is not a button text; it tells the hook to leave the prompt without a click, which
    // must count as staying open.
    QTest::newRow("box closed without a button") << true << true << false << QStringLiteral("-")
                                                 << false << false << false;
}

void TstDocument::closeW()
{
    QFETCH(bool, ask);
    QFETCH(bool, withItems);
    QFETCH(bool, fromFile);
    QFETCH(QString, button);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QFETCH(bool, failing);

    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("dam.gv8"));
    // A closed document is deleted behind the test's back. QPointer turns null at that moment,
    // which is how the test sees it.
    QPointer<GvCAD2dApp> doc = new GvCAD2dApp;
    if (fromFile) {
        // An empty document is written and opened again so that doc gets a path of its own. The
        // file is then removed, so finding one at the end can only mean that closeW() saved.
        GvCAD2dApp writer;
        QVERIFY(writer.save(path));
        QVERIFY(doc->open(path));
        QVERIFY(QFile::remove(path));   // a save makes it again
        if (failing)
            QVERIFY(QDir().mkdir(path));   // a folder in the file's place
    }
    if (withItems)
        doc->addItem(standIn(1, QPointF(0, 0)), true);

    QString prompt;
    // One hook answers up to three dialogs in a run: the save prompt, the message after a failed
    // save and the file dialog. It tells the first two apart by order, since both are message
    // boxes.
    DialogAnswers answers([&prompt, &button](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            // A prompt text already recorded means this is the second box. Returning early keeps
            // the recorded text and avoids looking for the row's button in a box that is not the
            // prompt.
            if (!prompt.isEmpty())
                return 0;   // the message of a failed save
            prompt = box->text();
            if (button != QLatin1String("-"))
                clickButton(d, button);
            return 0;
        }
        return int(QDialog::Rejected);   // the file dialog
    });
    QCOMPARE(doc->closeW(ask), closed);
    // The prompt must appear exactly when the row names a button, so both strings are empty or
    // neither is.
    QCOMPARE(prompt.isEmpty(), button.isEmpty());
    // A document with a file is named by its base name, dam without .gv8; one without a file gets
    // the text for a nameless document.
    if (!button.isEmpty())
        QCOMPARE(prompt, fromFile ? QStringLiteral("文档:dam,保存、不保存、或者不退出?")
                                  : QStringLiteral("当前无名文档,保存、不保存、或者不退出?"));
    // isFile() and not exists(): in the failing row a folder stands at this path, and it must not
    // count as a saved file.
    QCOMPARE(QFileInfo(path).isFile(), saved);
    // Text 0 is the prompt, so the failure message is text 1.
    if (failing)
        QCOMPARE(DialogAnswers::texts().value(1), QStringLiteral("文件保存失败:") + path);
    // No event loop runs here, so a deferred deletion stays queued until it is sent explicitly. It
    // has to be sent before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(doc.isNull(), closed);
    // Frees a document that stayed open; after a close the pointer is null and delete does
    // nothing.
    delete doc.data();
}

// An element counts for seepage when it is a three-node triangle or four-node quadrilateral with a
// material in the table whose kx is not 0. The other rows break one condition each. The marker for
// "as added" is -2 because -1 is itself one of the invalid indices tested.
void TstDocument::isSeepElement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("element");   // -2: the element as added
    QTest::addColumn<bool>("seep");
    QTest::newRow("quadrilateral") << int(femConst::Quad4) << 0 << -2 << true;
    QTest::newRow("triangle") << int(femConst::Tri3) << 0 << -2 << true;
    QTest::newRow("material with kx = 0") << int(femConst::Quad4) << 1 << -2 << false;
    QTest::newRow("beam, 2 nodes") << int(femConst::Beam2) << 0 << -2 << false;
    QTest::newRow("6-node triangle") << int(femConst::Tri6) << 0 << -2 << false;
    QTest::newRow("8-node quadrilateral") << int(femConst::Quad8) << 0 << -2 << false;
    QTest::newRow("no material (-1)") << int(femConst::Quad4) << -1 << -2 << false;
    QTest::newRow("material beyond the table") << int(femConst::Quad4) << 7 << -2 << false;
    QTest::newRow("element beyond the mesh") << int(femConst::Quad4) << 0 << 5 << false;
    QTest::newRow("negative element") << int(femConst::Quad4) << 0 << -1 << false;
}

void TstDocument::isSeepElement()
{
    QFETCH(int, type);
    QFETCH(int, material);
    QFETCH(int, element);
    QFETCH(bool, seep);
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("a"));
    mats->AddMat(0, QStringLiteral("b"));
    // Material 1 gets kx = 0 but a ky of 1e-5, so a false result comes from kx and not from a
    // material that is zero in both directions. Material 0 keeps the values AddMat gave it, which
    // must count as permeable for the true rows.
    mats->at(1)->setSeepkxkykzmu(0, 1e-5, 0, 0);
    femdb mesh(2, 8, 3);
    // Points 0 to 3 are the corners of a 2 by 2 square and points 4 to 7 the middles of its sides,
    // starting at the bottom. Types with fewer nodes use the front of the same index list.
    const double xy[][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    const int nodes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const int tri6[8] = {0, 1, 2, 4, 5, 7, 0, 0};
    QVERIFY(mesh.AddEle(type, material, 0, type == femConst::Tri6 ? tri6 : nodes));
    mesh.sortbyloadid();
    *doc.getMesh() = mesh;
    // The mesh holds one element, so -2 becomes index 0 and the row with 5 lies beyond the end.
    QCOMPARE(doc.isSeepElement(-1, element == -2 ? 0 : element), seep);
}

void TstDocument::meshClearEmptiesSharedData()
{
    GvCAD2dApp doc;
    fillModel(doc);
    std::unique_ptr<GvCAD2dApp> view(doc.clone());
    // Cleared through the view but checked on the source, which had three elements and two states
    // in each set before.
    view->meshClear();
    QCOMPARE(doc.getMesh()->countOfEle(), 0);
    QCOMPARE(doc.getSeepStates()->count(), 0);
    QCOMPARE(doc.getStressStates()->count(), 0);
    // Names stay: the next solve fills the sets again.
    QCOMPARE(*doc.getSeepStates()->getNodeVNames(), femStateTableHeads::Seep2d_Node());
}

// One selected item: its "层名" offers the layers, its "材料名" the
// materials of its kind; otherwise no sheet.
void TstDocument::selectionOffersLayersAndMaterials()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("土"));
    mats->AddMat(1, QStringLiteral("梁"));
    const QMap<QString, QString> texts{{QStringLiteral("材料名"), QStringLiteral("土")}};
    StandInItem* zone = standIn(10, QPointF(0, 0), texts, QStringLiteral("分区"));
    // The beam carries the same material text as the zone, so the different lists below come from
    // the item's type and not from its present value. It has no layer property.
    StandInItem* beam = standIn(16, QPointF(50, 0), texts);
    doc.addItem(zone, true);
    doc.addItem(beam, true);
    QSignalSpy sheets(&doc, &GvCAD2d::sig_itemProperty);

    zone->setSelected(true);
    doc.slot_selectionChanged();
    QCOMPARE(sheets.last().at(0).value<PropertyData*>(), zone->GetProperty());
    QList<QVariant> layers;
    doc.layers().toVariantList(layers);
    // Eight layer names followed by their eight flags.
    QCOMPARE(layers.size(), 16);
    QCOMPARE(zone->GetProperty()->getAttachData(QStringLiteral("层名")).toList(), layers);
    QList<QVariant> continuum, beams;
    mats->GetNameColor_2d(&continuum);
    mats->GetNameColor_1d(&beams);
    // Guards the test itself: if both lists were equal, the comparisons below could not tell which
    // one an item was given.
    QVERIFY(continuum != beams);
    QCOMPARE(zone->GetProperty()->getAttachData(QStringLiteral("材料名")).toList(), continuum);

    zone->setSelected(false);
    beam->setSelected(true);
    doc.slot_selectionChanged();
    QCOMPARE(beam->GetProperty()->getAttachData(QStringLiteral("材料名")).toList(), beams);
    // Offering choices must not add a layer property to an item that has none.
    QVERIFY(!beam->GetProperty()->hasPropertyName(QStringLiteral("层名")));

    // The beam is still selected, so this makes two; the signal must then carry a null sheet.
    zone->setSelected(true);
    doc.slot_selectionChanged();
    QCOMPARE(sheets.last().at(0).value<PropertyData*>(), nullptr);
}

void TstDocument::zoneMatNameThroughMaker()
{
    GvCAD2dApp doc;
    // A baseline for the step counter: a refused command must leave it unchanged, and the
    // successful one must raise it by exactly one.
    const int steps = doc.getUndo()->stepCounter();
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    doc.drawZoneMatName();   // no maker: said, nothing drawn
    QVERIFY(doc.GvItems().isEmpty());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().at(1).toString(), QStringLiteral("标注材料名:结果图元不可用,命令不执行"));
    QCOMPARE(doc.getUndo()->stepCounter(), steps);

    // Static so that the lambda can write to it without a capture.
    static GvCAD2dApp* askedBy = nullptr;
    const auto old = GvCAD2dApp::setZoneMatNameMaker([](GvCAD2dApp* d) -> GvCadItem* {
        askedBy = d;
        return standIn(34, QPointF(0, 0));
    });
    doc.drawZoneMatName();
    // The maker is set for the class, not for one document. It is put back before the checks,
    // because a failing check returns at once and would leave it in place for later tests.
    GvCAD2dApp::setZoneMatNameMaker(old);
    QCOMPARE(askedBy, &doc);
    QCOMPARE(doc.GvItems(34).size(), 1);
    QCOMPARE(doc.getUndo()->stepCounter(), steps + 1);
    // The single step must take the new item away again.
    doc.undo();
    QVERIFY(doc.GvItems().isEmpty());
}

GV_TEST_CLASS(TstDocument)
#include "tst_document.moc"
