// The earlier material table and its editor window.
#include "gvglobal.h"
#include "gvmaterialmodel.h"
#include "gvmatmodelmainwindow.h"
#include "gvmatparamnames.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// File dialogs answered with `path` (cancelled when empty); their captions kept.
struct FileHook
{
    // Static, so the hook lambda below reaches them without a capture. The constructor clears
    // both, which keeps one test's answers out of the next.
    static inline QString path;
    static inline QStringList captions;
    GvMsg::BoxHook old;
    FileHook()
    {
        path.clear();
        captions.clear();
        // Setting a hook returns the previous one; it is kept so that the destructor can put it
        // back. A dialog that is not a file dialog is rejected.
        old = GvMsg::setBoxHook([](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            if (!files)
                return int(QDialog::Rejected);
            // Recorded before the cancel check, so a cancelled dialog leaves its caption too.
            captions << files->windowTitle();
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    ~FileHook() { GvMsg::setBoxHook(old); }
};

// Drives the window from outside through object names, as a user would through its controls. A
// wrong name gives a null pointer, and click() and trigger() do not check for it.
struct Window
{
    GvMatModelMainWindow w;
    QPushButton* button(const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { button(name)->click(); }
    void trigger(const char* name) { w.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    QTreeView* tree() { return w.findChild<QTreeView*>(QStringLiteral("treeView")); }
    // Null when the tree shows some other kind of model.
    GvMaterialModel* model() { return qobject_cast<GvMaterialModel*>(tree()->model()); }
};

// The words in column 0 of a material's direct children, in row order.
QStringList groupWords(GvMaterialModel& m, int row)
{
    QStringList out;
    const QModelIndex mat = m.index(row, 0);
    for (int g = 0; g < m.rowCount(mat); ++g)
        out << m.index(g, 0, mat).data(GvTreeItem::ValueRole).toString();
    return out;
}

// The stress group is taken as the last child, not at a fixed row: it is row 3 of 4 for the soil
// types but row 1 of 2 for a beam.
QStringList stressCaptions(GvMaterialModel& m, int row)
{
    const QModelIndex mat = m.index(row, 0);
    const QModelIndex stress = m.index(m.rowCount(mat) - 1, 0, mat);
    QStringList out;
    for (int p = 0; p < m.rowCount(stress); ++p)
        out << m.index(p, 0, stress).data(GvTreeItem::ValueRole).toString();
    return out;
}

// Every caption and group word under a material, depth first.
void collectWords(const QStandardItem* item, QStringList& out)
{
    for (int r = 0; r < item->rowCount(); ++r) {
        const QStandardItem* c = item->child(r, 0);
        out << c->data(GvTreeItem::ValueRole).toString();
        collectWords(c, out);
    }
}

} // namespace

// Each test builds a model or window of its own, so the order in which they run does not matter.
class TstMatModel : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void groupsPerType_data();
    void groupsPerType();
    void stressValuesEmpty();
    void captionsAreTheVocabulary();
    void addingNamesAndColours();
    void noCurrentCellChangesNothing();
    void currentMaterialCommands();
    void filter();
    void fileRoundTrip();
    void form();
    void exitHides();
};

void TstMatModel::layout()
{
    GvMaterialModel m;
    QCOMPARE(m.columnCount(), 3);
    QCOMPARE(m.horizontalHeaderItem(0)->text(), QStringLiteral("参数名称"));
    QCOMPARE(m.horizontalHeaderItem(1)->text(), QStringLiteral("值"));
    QCOMPARE(m.horizontalHeaderItem(2)->text(), QStringLiteral("注"));
    QCOMPARE(m.matTypeNames, (QStringList{"弹性材料", "邓肯-张(Eb)", "邓肯-张(Eu)", "梁"}));
    QCOMPARE(m.count(), 0);
    // A row that does not exist has type -1.
    QCOMPARE(m.matType(0), -1);
    // Types run from 0 to 3 here. Type 4 is refused, and the count below shows that no half-made
    // row stays behind.
    QVERIFY(!m.appendMaterial(4, QStringLiteral("contact"), Qt::red));
    QCOMPARE(m.count(), 0);
}

void TstMatModel::groupsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("stress");
    // The soil types share these four groups. The two Duncan types also share seven stress
    // captions, to which E-B adds two and E-mu three, making nine and ten rows.
    const QStringList soil{"渗流场", "容重", "稳定计算", "应力变形计算"};
    const QStringList duncan{"K", "n", "Rf", "Kur", "C(KPa)", "Fi0(度)", "dFi(度)"};
    QTest::newRow("elastic") << 0 << soil << QStringList{"弹模(KPa)", "泊松比"};
    QTest::newRow("E-B") << 1 << soil << (duncan + QStringList{"Kb", "m"});
    QTest::newRow("E-mu") << 2 << soil << (duncan + QStringList{"G", "F", "D"});
    QTest::newRow("beam") << 3 << QStringList{"容重", "应力变形计算"} << QStringList{"截面积(m2)", "惯性矩(m4)"};
}

void TstMatModel::groupsPerType()
{
    QFETCH(int, type);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, stress);
    GvMaterialModel m;
    QVERIFY(m.appendMaterial(type, QStringLiteral("x"), Qt::green));
    QCOMPARE(m.matType(0), type);
    QCOMPARE(m.item(0, 0)->data(GvTreeItem::ValueRole).toString(), m.matTypeNames.at(type));
    // The type word is fixed once the material is made, while the name beside it can be edited.
    QVERIFY(!m.item(0, 0)->isEditable());
    QVERIFY(m.item(0, 1)->isEditable());
    QCOMPARE(m.item(0, 2)->data(GvTreeItem::KindRole), QVariant(1));
    QCOMPARE(groupWords(m, 0), groups);
    QCOMPARE(stressCaptions(m, 0), stress);
}

void TstMatModel::stressValuesEmpty()
{
    GvMaterialModel m;
    m.appendMaterial(1, QStringLiteral("eb"), Qt::green);
    // Row 3 is the stress group of a soil type, after seepage, unit weight and stability.
    const QModelIndex stress = m.index(3, 0, m.index(0, 0));
    for (int p = 0; p < m.rowCount(stress); ++p) {
        QCOMPARE(m.index(p, 1, stress).data(GvTreeItem::ValueRole), QVariant(QString("")));
        QCOMPARE(m.index(p, 1, stress).data(GvTreeItem::KindRole), QVariant(4));
        QCOMPARE(m.index(p, 2, stress).data(GvTreeItem::ValueRole), QVariant(QString("")));
    }
    // The first three groups carry the current defaults.
    const QModelIndex seep = m.index(0, 0, m.index(0, 0));
    QCOMPARE(m.index(3, 1, seep).data(GvTreeItem::ValueRole), QVariant(0.4));
    // Reached as material 0, group 2 (stability), its row 2 (under water), then row 9 of that.
    const QModelIndex under = m.index(2, 0, m.index(2, 0, m.index(0, 0)));
    QCOMPARE(m.index(9, 1, under).data(GvTreeItem::ValueRole), QVariant(0.8));
}

void TstMatModel::captionsAreTheVocabulary()
{
    // The earlier table spells its words as the current vocabulary does.
    QStringList vocabulary;
    for (int i = 0; i < matParamCount; ++i)
        vocabulary << matParamNames[i];
    GvMaterialModel m;
    // One material per type, appended in order, so row t holds type t in the second loop.
    for (int t = 0; t < 4; ++t)
        m.appendMaterial(t, QStringLiteral("x"), Qt::green);
    for (int t = 0; t < 4; ++t) {
        QStringList words;
        // Starts at the material's children, so its own type word is not among the words checked.
        collectWords(m.item(t, 0), words);
        QVERIFY(!words.isEmpty());
        for (const QString& w : words)
            QVERIFY2(vocabulary.contains(w), qPrintable(w));
    }
}

// One click per button in type order, so row r has type r, the name ends in r and the colour is
// palette entry r.
void TstMatModel::addingNamesAndColours()
{
    Window win;
    win.click("pushButton_elas");
    win.click("pushButtonEb");
    win.click("pushButtonEv");
    win.click("pushButtonBeam");
    GvMaterialModel* m = win.model();
    QVERIFY(m);
    QCOMPARE(m->count(), 4);
    QCOMPARE(m->matType(2), 2);   // a new E-mu material
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(m->item(r, 1)->data(GvTreeItem::ValueRole).toString(), QStringLiteral("材料%1").arg(r));
        QCOMPARE(m->item(r, 2)->data(GvTreeItem::ValueRole).value<QColor>(), GvMaterialModel::paletteColor(r));
    }
    QCOMPARE(GvMaterialModel::paletteColor(11), QColor(Qt::red));
    QCOMPARE(GvMaterialModel::paletteColor(12), QColor(Qt::green));
    // A newly added material is left open in the tree.
    QVERIFY(win.tree()->isExpanded(m->index(3, 0)));
}

// Relies on adding a material without making any cell current, so the three commands have no
// material to work on.
void TstMatModel::noCurrentCellChangesNothing()
{
    Window win;
    win.click("pushButton_elas");
    win.click("pushButton_elas");
    GvMaterialModel* m = win.model();
    win.tree()->collapseAll();
    // With row 0 closed and row 1 open, a stray expand shows on row 0 and a stray collapse on row
    // 1.
    win.tree()->expand(m->index(1, 0));
    // The bytes cover the table's contents only; the open and closed state lives in the view and
    // is checked separately below.
    const QByteArray before = m->toByteArray();
    win.click("pushButtonDelete");
    win.click("pushButtonExpan");
    win.click("pushButtonCollaps");
    QCOMPARE(m->toByteArray(), before);
    QVERIFY(!win.tree()->isExpanded(m->index(0, 0)));
    QVERIFY(win.tree()->isExpanded(m->index(1, 0)));
}

void TstMatModel::currentMaterialCommands()
{
    Window win;
    win.click("pushButton_elas");
    win.click("pushButtonEb");
    GvMaterialModel* m = win.model();
    win.tree()->collapseAll();
    const QModelIndex eb = m->index(1, 0);
    const QModelIndex stability = m->index(2, 0, eb);
    // The current cell lies three levels below its material, in the value column, so the commands
    // must climb to the top row to find the material they act on.
    win.tree()->setCurrentIndex(m->index(0, 1, m->index(1, 0, stability)));   // a value above water
    QVERIFY(win.tree()->currentIndex().isValid());
    win.click("pushButtonExpan");
    QVERIFY(win.tree()->isExpanded(eb));
    QVERIFY(win.tree()->isExpanded(stability));
    // This branch does not hold the current cell, so it opens only if the whole material is
    // expanded.
    QVERIFY(win.tree()->isExpanded(m->index(2, 0, stability)));   // under water, any depth
    QVERIFY(!win.tree()->isExpanded(m->index(0, 0)));
    win.click("pushButtonCollaps");
    QVERIFY(!win.tree()->isExpanded(eb));
    win.click("pushButtonDelete");
    // The whole material goes, although the current cell was one value in it; the elastic one
    // remains.
    QCOMPARE(m->count(), 1);
    QCOMPARE(m->matType(0), 0);
}

void TstMatModel::filter()
{
    Window win;
    auto* combo = win.w.findChild<QComboBox*>(QStringLiteral("comboBox"));
    // Five entries, of which entry 0 shows all groups.
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->currentIndex(), 0);
    win.click("pushButtonBeam");
    combo->setCurrentIndex(combo->findText(QStringLiteral("容重")));
    // Added while the filter is set: the beam tests rows already there, this one tests a row made
    // later.
    win.click("pushButton_elas");
    GvMaterialModel* m = win.model();
    for (int r = 0; r < 2; ++r) {
        const QModelIndex mat = m->index(r, 0);
        // The unit weight group is row 0 of the beam but row 1 of the elastic material, so hiding
        // has to go by the word and not by the row number.
        for (int g = 0; g < m->rowCount(mat); ++g)
            QCOMPARE(win.tree()->isRowHidden(g, mat),
                     m->index(g, 0, mat).data(GvTreeItem::ValueRole).toString() != QStringLiteral("容重"));
    }
    combo->setCurrentIndex(0);
    // Seepage, row 0 of the elastic material, was hidden by the filter and must come back.
    QVERIFY(!win.tree()->isRowHidden(0, m->index(1, 0)));
}

void TstMatModel::fileRoundTrip()
{
    FileHook hook;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("old.mtf");
    QByteArray bytes;
    {
        // The first window is destroyed at the end of this block, so only the file and the saved
        // bytes carry over to the second.
        Window win;
        win.click("pushButtonEv");
        win.click("pushButtonEv");   // repeated names are not checked here
        // Gives both rows the same name, which saving and loading must accept.
        win.model()->item(1, 1)->setData(QStringLiteral("材料0"), GvTreeItem::ValueRole);
        win.trigger("actionSaveAs");   // cancelled
        QVERIFY(!QFileInfo::exists(path));
        FileHook::path = path;
        win.trigger("actionSaveAs");
        QVERIFY(QFileInfo::exists(path));
        bytes = win.model()->toByteArray();
    }
    // Starts with an empty table, so whatever it holds after opening came from the file.
    Window other;
    FileHook::path = path;
    other.trigger("actionOpen");
    QCOMPARE(other.model()->toByteArray(), bytes);
    // Two saves, the first of them cancelled, and one open.
    QCOMPARE(FileHook::captions, (QStringList{"输出为:", "输出为:", "材料表文件"}));
}

void TstMatModel::form()
{
    Window win;
    QCOMPARE(win.w.objectName(), QStringLiteral("MainWindowMatModel"));
    QCOMPARE(win.w.size(), QSize(952, 576));
    QCOMPARE(win.w.windowTitle(), QStringLiteral("材料表"));
    QStringList menus;
    // Only the top-level menus appear here; the stress submenu hangs under the second.
    for (QAction* a : win.w.menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{"文件(&F)", "分类视图(&M)", "工具(&T)"}));
    QCOMPARE(win.button("pushButtonBeam")->text(), QStringLiteral("梁"));
    QVERIFY(win.w.findChild<QAction*>(QStringLiteral("actionFromInternet")));
}

void TstMatModel::exitHides()
{
    // The guarded pointer turns null if the window is deleted, which is how the test tells hiding
    // from deleting.
    QPointer<GvMatModelMainWindow> w = new GvMatModelMainWindow;
    w->show();
    w->findChild<QPushButton*>(QStringLiteral("pushButton_elas"))->click();
    w->findChild<QAction*>(QStringLiteral("action_exit"))->trigger();
    // Carries out any pending deleteLater() now; without this a window that deletes itself on exit
    // would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.isNull());
    QVERIFY(w->isHidden());
    // The table keeps its material while the window is hidden.
    QCOMPARE(qobject_cast<GvMaterialModel*>(w->findChild<QTreeView*>(QStringLiteral("treeView"))->model())->count(), 1);
    // The window has no parent, so the test deletes it itself.
    delete w.data();
}

GV_TEST_CLASS(TstMatModel)
#include "tst_matmodel.moc"
