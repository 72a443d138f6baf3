// The material editor window: its working copy, adding, deleting and
// filtering, saving into the document, quitting, files, tools, presets
// and the programs' variants; a picture of the window.
#include "editortestsupport.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"

#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace edtest;

namespace {

QStringList names(GvMaterials* mats)
{
    return QStringList(mats->getMatNames());
}

// Visible group words of material `row`.
QStringList shownGroups(const Editor& e, int row)
{
    QStringList out;
    const QModelIndex mat = e.work()->index(row, 0);
    for (int g = 0; g < e.work()->rowCount(mat); ++g)
        if (!e.tree()->isRowHidden(g, mat))
            out << e.work()->index(g, 0, mat).data(GvTreeItem::ValueRole).toString();
    return out;
}

QStringList menuTitles(const Editor& e)
{
    QStringList out;
    for (QAction* a : e.w->menuBar()->actions())
        out << a->text();
    return out;
}

// The text of the seepage shift table's cell for material `column` at case `row`.
QString shiftCell(Document& doc, int row, int column)
{
    return doc.seep.item(row, column + 1)->text();
}

const QString seep = QStringLiteral("渗流场");
const QString weight = QStringLiteral("容重");
const QString slope = QStringLiteral("稳定计算");
const QString stress = QStringLiteral("应力变形计算");
const QString discard = QStringLiteral("真要放弃吗?");

} // namespace

class TstMatEditor : public QObject
{
    Q_OBJECT
private slots:
    void init() { app = std::make_unique<AppNameScope>(ProductTerravex); }
    void cleanup() { app.reset(); }

    void opensOnACopy();
    void documentUntouchedUntilSave();
    void valueSaveKeepsShiftTables();
    void renameOrRecolourResetsShiftTables_data();
    void renameOrRecolourResetsShiftTables();
    void namesCountAllMaterials();
    void namePatternsPerType();
    void filterOnAdd();
    void emptyFilterShowsAll();
    void deleteAndExpandNeedACurrentCell();
    void expandCurrentMaterial();
    void clearAsksFirst();
    void quitAsksWhenModified_data();
    void quitAsksWhenModified();
    void titleBarCloseAsks();
    void saveAndCloseAsksNothing();
    void fileRoundTrip();
    void fileDialogsCancelledOrMissing();
    void toolsOverEveryMaterial();
    void presetsAppend();
    void programVariants_data();
    void programVariants();
    void picture();

private:
    std::unique_ptr<AppNameScope> app;
};

void TstMatEditor::opensOnACopy()
{
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(1, QStringLiteral("clay"));
    Editor e(&doc.mats);
    QVERIFY(e.work());
    QVERIFY(e.work() != &doc.mats);
    QCOMPARE(e.work()->toByteArray(), doc.mats.toByteArray());
    QVERIFY(!e.work()->modified);
    QCOMPARE(e.w->windowTitle(), QStringLiteral("材料表"));
    QCOMPARE(e.w->size(), QSize(1031, 650));
    QVERIFY(!e.tree()->isExpanded(e.work()->index(0, 0)));
    QCOMPARE(e.get<QDockWidget>("dockWidget_2")->windowTitle(), QStringLiteral("服务器材料表"));
    QVERIFY(e.get<QDockWidget>("dockWidget_2")->isHidden());
    QCOMPARE(e.filter()->count(), 5);
    QCOMPARE(e.filter()->currentText(), QStringLiteral("全部参数"));
}

void TstMatEditor::documentUntouchedUntilSave()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(2, QStringLiteral("rock"));
    doc.mats.matChanged();
    doc.mats.modified = false;
    const QByteArray bytes = doc.mats.toByteArray();
    const QByteArray shiftBytes = doc.seep.toByteArray();

    Editor e(&doc.mats);
    e.click("pushButton_elas");
    e.click("pushButtonEb");
    e.work()->at(0)->SetValue(QStringLiteral("Kx(m/s)"), 3e-4);
    e.pick(1);
    e.click("pushButtonDelete");
    e.trigger("action_mu");
    e.trigger("actionCopyDry2Wet");
    e.trigger("actionTailDam");
    e.trigger("actionC25");
    hook.answers << QMessageBox::Yes;
    e.trigger("actionClear");
    e.click("pushButtonContact");
    QCOMPARE(doc.mats.toByteArray(), bytes);
    QCOMPARE(doc.seep.toByteArray(), shiftBytes);
    QVERIFY(!doc.mats.modified);

    e.trigger("action_save");
    QCOMPARE(doc.mats.toByteArray(), e.work()->toByteArray());
    QCOMPARE(names(&doc.mats), QStringList{"接触面0"});
}

void TstMatEditor::valueSaveKeepsShiftTables()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(0, QStringLiteral("clay"));
    doc.mats.matChanged();
    // Case 3: clay stands where sand is.
    doc.seep.item(3, 1)->setText(QStringLiteral("clay"));
    doc.mats.matShiftmatrix_update_seep();
    QCOMPARE(doc.mats.matId_atSeepStep(3, 0), 1);
    QSignalSpy changed(&doc.mats, &GvMaterials::sig_matChanged);

    Editor e(&doc.mats);
    e.work()->at(1)->SetValue(QStringLiteral("Kx(m/s)"), 2e-7);
    e.work()->at(0)->SetValue(QStringLiteral("弹模(KPa)"), 5e4);
    e.trigger("action_save");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(shiftCell(doc, 3, 0), QStringLiteral("clay"));
    QCOMPARE(doc.mats.matId_atSeepStep(3, 0), 1);
    QCOMPARE(doc.mats.at(1)->GetValue(QStringLiteral("Kx(m/s)")), QVariant(2e-7));
    // Everything is in the document: quitting asks nothing.
    QVERIFY(!e.work()->modified);
    e.trigger("action_exit");
    QCOMPARE(hook.boxes(), 0);
    flushDeletes();
    QVERIFY(e.w.isNull());
}

void TstMatEditor::renameOrRecolourResetsShiftTables_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("rename") << 0;
    QTest::newRow("recolour") << 1;
    QTest::newRow("reorder by delete and add") << 2;
}

void TstMatEditor::renameOrRecolourResetsShiftTables()
{
    QFETCH(int, edit);
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(0, QStringLiteral("clay"));
    doc.mats.matChanged();
    doc.seep.item(3, 1)->setText(QStringLiteral("clay"));
    doc.stress.item(2, 2)->setText(QStringLiteral("sand"));
    doc.mats.matShiftmatrix_update_seep();
    doc.mats.matShiftmatrix_update_stress();
    QSignalSpy changed(&doc.mats, &GvMaterials::sig_matChanged);

    Editor e(&doc.mats);
    if (edit == 0)
        e.work()->at(1)->setMatName(QStringLiteral("silt"));
    else if (edit == 1)
        e.work()->at(0)->setMatColor(QColor(10, 20, 30));
    else {
        e.pick(0);
        e.click("pushButtonDelete");
        e.click("pushButton_elas");
    }
    e.trigger("action_save");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.mats.matId_atSeepStep(3, 0), 0);
    QCOMPARE(doc.mats.matId_atStressStep(2, 1), 1);
    QCOMPARE(shiftCell(doc, 3, 0), doc.mats.getMatName(0));
}

void TstMatEditor::namesCountAllMaterials()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    for (int i = 0; i < 3; ++i)
        e.click("pushButton_elas");
    QCOMPARE(names(e.work()), (QStringList{"mat0", "mat1", "mat2"}));
    e.pick(1, 2);   // a group row of mat1
    e.click("pushButtonDelete");
    QCOMPARE(names(e.work()), (QStringList{"mat0", "mat2"}));
    e.click("pushButton_elas");   // two before it: number 2 again
    QCOMPARE(names(e.work()), (QStringList{"mat0", "mat2", "mat2"}));
    e.trigger("action_save");
    QCOMPARE(names(&doc.mats), (QStringList{"mat0", "mat2", "mat21"}));
    QCOMPARE(names(e.work()), (QStringList{"mat0", "mat2", "mat21"}));
    QCOMPARE(ModalHook::texts, QStringList{"材料名有重复,已经自动修改,"});
}

void TstMatEditor::namePatternsPerType()
{
    Document doc;
    Editor e(&doc.mats);
    for (const char* b : {"pushButton_elas", "pushButtonEb", "pushButtonEv", "pushButtonBeam", "pushButtonContact"})
        e.click(b);
    QCOMPARE(names(e.work()), (QStringList{"mat0", "Eb1", "Eu2", "截面3", "接触面4"}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(e.work()->at(i)->GetMatType(), i);
    QVERIFY(e.work()->modified);
    QCOMPARE(doc.mats.count(), 0);
}

void TstMatEditor::filterOnAdd()
{
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(3, QStringLiteral("beam"));
    Editor e(&doc.mats);
    e.filter()->setCurrentIndex(e.filter()->findText(seep));
    QCOMPARE(shownGroups(e, 0), QStringList{seep});
    e.click("pushButtonEb");
    for (int r = 0; r < 3; ++r)
        QCOMPARE(shownGroups(e, r), r == 1 ? QStringList() : QStringList{seep});
    QVERIFY(e.tree()->isExpanded(e.work()->index(2, 0)));
    QVERIFY(!e.tree()->isExpanded(e.work()->index(0, 0)));
    // Materials themselves stay, whatever their groups.
    QVERIFY(!e.tree()->isRowHidden(1, QModelIndex()));

    e.filter()->setCurrentIndex(e.filter()->findText(QStringLiteral("全部参数")));
    QCOMPARE(shownGroups(e, 2), (QStringList{seep, weight, slope, stress}));
    e.filter()->setCurrentIndex(e.filter()->findText(stress));
    QCOMPARE(shownGroups(e, 1), QStringList{stress});
    // The C25 preset re-applies the filter too.
    e.trigger("actionC25");
    QCOMPARE(shownGroups(e, 3), QStringList{stress});
    QVERIFY(e.tree()->isExpanded(e.work()->index(3, 0)));
}

void TstMatEditor::emptyFilterShowsAll()
{
    // A program without the filter: its text is empty, which means all.
    AppNameScope other(ProductHydrelcast);
    Document doc;
    Editor e(&doc.mats);
    QCOMPARE(e.filter()->count(), 0);
    e.click("pushButton_elas");
    e.click("pushButton_elas");
    QCOMPARE(shownGroups(e, 0), (QStringList{seep, weight, slope, stress}));
    QCOMPARE(shownGroups(e, 1), (QStringList{seep, weight, slope, stress}));
}

void TstMatEditor::deleteAndExpandNeedACurrentCell()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(0, QStringLiteral("clay"));
    Editor e(&doc.mats);
    QVERIFY(!e.tree()->currentIndex().isValid());
    e.pick(0, 0, 0, 1);
    QVERIFY(e.tree()->currentIndex().isValid());
    e.tree()->setCurrentIndex(QModelIndex());
    e.tree()->expand(e.work()->index(1, 0));
    e.click("pushButtonDelete");
    e.click("pushButtonExpan");
    QCOMPARE(e.work()->count(), 2);
    QVERIFY(!e.work()->modified);
    QVERIFY(e.tree()->isExpanded(e.work()->index(1, 0)));
    QCOMPARE(hook.boxes(), 0);

    // A value cell picks its material; deleting asks nothing.
    e.pick(0, 0, 1, 1);
    e.click("pushButtonDelete");
    QCOMPARE(names(e.work()), QStringList{"clay"});
    QVERIFY(e.work()->modified);
    QCOMPARE(hook.boxes(), 0);
}

void TstMatEditor::expandCurrentMaterial()
{
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(1, QStringLiteral("clay"));
    Editor e(&doc.mats);
    e.click("pushButton_expandAll");
    QVERIFY(e.tree()->isExpanded(e.work()->index(0, 0)));
    e.pick(1, 1, 0, 2);   // the note of clay's unit weight
    e.click("pushButtonExpan");
    const QModelIndex sand = e.work()->index(0, 0);
    const QModelIndex clay = e.work()->index(1, 0);
    QVERIFY(!e.tree()->isExpanded(sand));
    QVERIFY(e.tree()->isExpanded(clay));
    const QModelIndex stability = e.work()->index(2, 0, clay);
    QVERIFY(e.tree()->isExpanded(stability));
    QVERIFY(e.tree()->isExpanded(e.work()->index(1, 0, stability)));   // above water
    e.click("pushButtonCollapseAll");
    QVERIFY(!e.tree()->isExpanded(clay));
}

void TstMatEditor::clearAsksFirst()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    e.trigger("actionClear");
    QCOMPARE(hook.boxes(), 0);   // empty: no question

    e.click("pushButton_elas");
    e.work()->modified = false;
    e.trigger("actionClear");   // answered No
    QCOMPARE(ModalHook::questions, QStringList{"如果按yes将删除所有材料数据，真要删除吗?"});
    QCOMPARE(e.work()->count(), 1);
    QVERIFY(!e.work()->modified);

    hook.answers << QMessageBox::Yes;
    e.trigger("actionClear");
    QCOMPARE(e.work()->count(), 0);
    QCOMPARE(e.work()->columnCount(), 3);
    QVERIFY(e.work()->modified);
    QCOMPARE(doc.mats.count(), 0);
}

void TstMatEditor::quitAsksWhenModified_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closed");
    QTest::newRow("unmodified") << false << int(QMessageBox::No) << 0 << true;
    QTest::newRow("modified, stay") << true << int(QMessageBox::No) << 1 << false;
    // Asked once: the close that follows does not ask again.
    QTest::newRow("modified, discard") << true << int(QMessageBox::Yes) << 1 << true;
}

void TstMatEditor::quitAsksWhenModified()
{
    QFETCH(bool, modify);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, closed);
    ModalHook hook;
    hook.answers << answer;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    const QByteArray bytes = doc.mats.toByteArray();
    Editor e(&doc.mats);
    e.w->show();
    if (modify)
        e.click("pushButton_elas");
    e.trigger("action_exit");
    QCOMPARE(hook.boxes(), questions);
    if (questions)
        QCOMPARE(ModalHook::questions.first(), discard);
    flushDeletes();
    QCOMPARE(e.w.isNull(), closed);
    QCOMPARE(doc.mats.toByteArray(), bytes);
}

void TstMatEditor::titleBarCloseAsks()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    e.w->show();
    e.click("pushButtonEv");
    hook.answers << QMessageBox::No;
    QVERIFY(!e.w->close());
    flushDeletes();
    QVERIFY(!e.w.isNull());
    QCOMPARE(ModalHook::questions, QStringList{discard});
    QCOMPARE(e.work()->count(), 1);

    hook.answers << QMessageBox::Yes;
    QVERIFY(e.w->close());
    flushDeletes();
    QVERIFY(e.w.isNull());
    QCOMPARE(doc.mats.count(), 0);
}

void TstMatEditor::saveAndCloseAsksNothing()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    e.w->show();
    e.click("pushButtonBeam");
    e.click("pushButtonSaveAndClose");
    flushDeletes();
    QVERIFY(e.w.isNull());
    QCOMPARE(hook.boxes(), 0);
    QCOMPARE(names(&doc.mats), QStringList{"截面0"});
}

void TstMatEditor::fileRoundTrip()
{
    ModalHook hook;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("two.mtf");
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(1, QStringLiteral("clay"));
    const QByteArray docBytes = doc.mats.toByteArray();
    {
        Editor e(&doc.mats);
        ModalHook::filePath = path;
        e.trigger("actionSaveAs");
        QCOMPARE(ModalHook::fileCaptions, QStringList{"输出为:"});
        QCOMPARE(ModalHook::fileFilters, QStringList{"mat table file(*.mtf)"});
        QVERIFY(QFileInfo::exists(path));
        // Names made unique first; the document stays as it was.
        QCOMPARE(names(e.work()), (QStringList{"sand", "sand1", "clay"}));
        QCOMPARE(doc.mats.toByteArray(), docBytes);
    }
    Document other;
    other.mats.AddMat(4, QStringLiteral("old"));
    Editor e(&other.mats);
    ModalHook::fileCaptions.clear();
    ModalHook::filePath = path;
    e.trigger("actionOpen");
    QCOMPARE(ModalHook::fileCaptions, QStringList{"材料表文件"});
    QCOMPARE(names(e.work()), (QStringList{"sand", "sand1", "clay"}));
    QCOMPARE(e.work()->at(2)->GetValue(QStringLiteral("Kb")), QVariant(QStringLiteral("800")));
    QCOMPARE(names(&other.mats), QStringList{"old"});
}

void TstMatEditor::fileDialogsCancelledOrMissing()
{
    ModalHook hook;
    QTemporaryDir dir;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    Editor e(&doc.mats);
    const QByteArray bytes = e.work()->toByteArray();
    // Cancelled dialogs: nothing happens.
    e.trigger("actionOpen");
    e.trigger("actionSaveAs");
    e.trigger("action_Terravex7_0");
    QCOMPARE(ModalHook::fileCaptions, (QStringList{"材料表文件", "输出为:", "读入:"}));
    QCOMPARE(ModalHook::fileFilters.last(), QStringLiteral("Terravex7.0 mat file(*.txt)"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // A file that does not exist: the working table stays.
    ModalHook::filePath = QDir(dir.path()).filePath("none.mtf");
    e.trigger("actionOpen");
    ModalHook::filePath = QDir(dir.path()).filePath("none.txt");
    e.trigger("action_Terravex7_0");
    QCOMPARE(e.work()->toByteArray(), bytes);
}

void TstMatEditor::toolsOverEveryMaterial()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    doc.mats.AddMat(0, QStringLiteral("dry"));
    doc.mats.AddMat(3, QStringLiteral("beam"));
    doc.mats.at(1)->SetValue(QStringLiteral("Ky(m/s)"), 0.0);
    doc.mats.at(0)->SetValue(QStringLiteral("有效应力 c(KPa)"), 15.0);
    Editor e(&doc.mats);

    e.trigger("action_mu");
    QCOMPARE(ModalHook::texts, QStringList{"渗透系数为0"});
    QCOMPARE(ModalHook::titles, QStringList{"根据经验公式计算dry的给水度:"});
    // Kx = Ky = 1e-5 m/s, n = 0.4: 0.0601022 by the formula.
    QVERIFY(qAbs(e.work()->at(0)->GetValue(QStringLiteral("给水度")).toDouble() - 0.0601022) < 1e-7);
    e.trigger("action_muTable");
    QCOMPARE(ModalHook::titles.last(), QStringLiteral("根据经验表格计算dry的给水度:"));
    // 0.4 * 0.1243424478 by the table.
    QVERIFY(qAbs(e.work()->at(0)->GetValue(QStringLiteral("给水度")).toDouble() - 0.0497369791) < 1e-9);
    e.trigger("actionCopyDry2Wet");
    QCOMPARE(e.work()->at(0)->GetValue(QStringLiteral("_有效应力 c(KPa)")), QVariant(15.0));
    QCOMPARE(doc.mats.at(0)->GetValue(QStringLiteral("给水度")), QVariant(0));
}

void TstMatEditor::presetsAppend()
{
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("own"));
    Editor e(&doc.mats);
    const QList<QPair<const char*, int>> presets{
        {"actionC25", 1},           {"actionC30", 1},          {"actionTailDam", 6},
        {"action_lib_liqingHNT", 7}, {"action_lib_gangguo", 3}, {"action_lib_gsjiang", 6},
        {"action_lib_longma", 7},   {"action_lib_liyuan", 5},  {"action_lib_baihetan", 9},
    };
    int expected = 1;
    for (const auto& [name, added] : presets) {
        e.trigger(name);
        expected += added;
        QCOMPARE(e.work()->count(), expected);
    }
    QCOMPARE(e.work()->at(1)->GetMatName(), QStringLiteral("c25"));
    QCOMPARE(e.work()->at(expected - 1)->GetMatName(), QStringLiteral("高塑性土"));
    QCOMPARE(e.action("action_lib_liqingHNT")->toolTip(), QStringLiteral("沥青混凝土心墙坝"));
    QCOMPARE(e.action("actionTailDam")->toolTip(), QStringLiteral("来自《尾矿坝安全技术规程》"));
    QCOMPARE(doc.mats.count(), 1);
}

void TstMatEditor::programVariants_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("shownButtons");
    QTest::addColumn<QStringList>("disabledButtons");
    QTest::addColumn<int>("filterEntries");
    const QStringList all{"pushButton_elas", "pushButtonEb", "pushButtonEv", "pushButtonBeam", "pushButtonContact",
                          "pushButtonDelete", "pushButtonSaveAndClose"};
    const QStringList menus{"文件(&F)", "材料库(&M)", "工具(&T)"};
    QTest::newRow("main program") << ProductTerravex << menus << all << QStringList() << 5;
    QTest::newRow("structure program")
        << ProductVarnholt << QStringList{"文件(&F)"}
        << QStringList{"pushButton_elas", "pushButtonDelete", "pushButtonSaveAndClose"} << QStringList() << 5;
    QTest::newRow("another program")
        << ProductHydrelcast << menus
        << QStringList{"pushButton_elas", "pushButtonEb", "pushButtonEv", "pushButtonBeam", "pushButtonDelete",
                       "pushButtonSaveAndClose"}
        << QStringList{"pushButtonEb", "pushButtonEv", "pushButtonBeam"} << 0;
    QTest::newRow("loam program")
        << ProductLoamtrace << QStringList{"文件(&F)"}
        << QStringList{"pushButton_elas", "pushButtonDelete", "pushButtonSaveAndClose"} << QStringList() << 0;
}

void TstMatEditor::programVariants()
{
    QFETCH(QString, program);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, shownButtons);
    QFETCH(QStringList, disabledButtons);
    QFETCH(int, filterEntries);
    AppNameScope scope(program);
    Document doc;
    Editor e(&doc.mats);
    QCOMPARE(menuTitles(e), menus);
    QStringList shown;
    QStringList disabled;
    for (const char* b : {"pushButton_elas", "pushButtonEb", "pushButtonEv", "pushButtonBeam", "pushButtonContact",
                          "pushButtonDelete", "pushButtonSaveAndClose"}) {
        if (e.button(b)->isVisibleTo(e.w))
            shown << QString::fromLatin1(b);
        if (e.button(b)->isVisibleTo(e.w) && !e.button(b)->isEnabled())
            disabled << QString::fromLatin1(b);
    }
    QCOMPARE(shown, shownButtons);
    QCOMPARE(disabled, disabledButtons);
    QCOMPARE(e.filter()->count(), filterEntries);
    QCOMPARE(e.button("pushButton_elas")->text(), QStringLiteral("弹性材料"));
}

void TstMatEditor::picture()
{
    Document doc;
    Editor e(&doc.mats);
    e.click("pushButton_elas");
    e.click("pushButtonEb");
    e.w->resize(1100, 960);
    e.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.w));
    // Both materials with their groups; seepage and stress open.
    for (int r = 0; r < 2; ++r) {
        const QModelIndex mat = e.work()->index(r, 0);
        e.tree()->expand(mat);
        e.tree()->expand(e.work()->index(0, 0, mat));
        e.tree()->expand(e.work()->index(3, 0, mat));
    }
    e.tree()->setCurrentIndex(e.work()->index(1, 1));
    QCoreApplication::processEvents();
    const QImage image = e.w->grab().toImage();
    QCOMPARE(image.size(), QSize(1100, 960) * image.devicePixelRatio());
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("material_editor.png"))));
    // The second material and its stress rows are on screen, and drawn:
    // the caption of its row shows in the picture.
    const QModelIndex eb = e.work()->index(1, 0);
    const QRect kb = e.tree()->visualRect(e.work()->index(7, 0, e.work()->index(3, 0, eb)));
    QVERIFY(kb.isValid());
    QVERIFY(e.tree()->viewport()->rect().contains(kb));
    const qreal ratio = image.devicePixelRatio();
    const QRect row(e.tree()->viewport()->mapTo(e.w, kb.topLeft()), kb.size());
    const QRect px((QPointF(row.topLeft()) * ratio).toPoint(), (QSizeF(row.size()) * ratio).toSize());
    QVERIFY(image.rect().contains(px));
    QVERIFY(!gvtest::drawnExtent(image, image.pixelColor(px.topRight() - QPoint(1, 0)), px).isEmpty());
}

GV_TEST_CLASS(TstMatEditor)
#include "tst_mateditor.moc"
