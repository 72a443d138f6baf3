// The tabbed property-sheet dialog and the options dialog (offscreen; the
// modal runs are answered through the modal hook).
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmsg.h"
#include "gvoptiondialog.h"
#include "gvtestregistry.h"
#include "optiondialog.h"
#include "options.h"
#include "propertydata.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

// What the modal hook does with the next dialog.
std::function<int(QDialog*)> answer;
// The function given to GvMsg as the hook. It passes the dialog on to answer, so a test can supply
// a lambda with captured variables.
int runAnswer(QDialog* dialog)
{
    // Without a prepared answer the dialog counts as cancelled, so no test waits for a user.
    return answer ? answer(dialog) : int(QDialog::Rejected);
}

// Installs the hook for one scope. The destructor also runs when a failed check returns early from
// the test, so the hook does not reach the next one. It empties answer instead of restoring an
// earlier one, so use one guard at a time.
struct HookGuard {
    GvMsg::BoxHook old;
    explicit HookGuard(std::function<int(QDialog*)> a) : old(GvMsg::setBoxHook(runAnswer)) { answer = std::move(a); }
    ~HookGuard()
    {
        GvMsg::setBoxHook(old);
        answer = nullptr;
    }
};

// The layer sheet of a document: header, then one on/off entry per layer.
void fillLayers(PropertyData& sheet)
{
    // The result has four rows: the header and three layers, each with the value 1, which the view
    // shows as "On".
    sheet.setTableName("各层显示控制");
    sheet.addGroup("层名");
    for (const char* name : {"0", "L1", "L2"})
        sheet.addProperty(name, 1, PropertyData::OnOffProperty, true, true, QString(), true);
}

QPushButton* buttonText(QWidget* dialog, const QString& text)
{
    // The text must include the "&" of the shortcut, as QPushButton::text() returns it. The first
    // match wins.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Headers are listed too, so an expected list begins with the header text.
QStringList names(const PropertyData* sheet)
{
    QStringList list;
    for (int i = 0; i < sheet->count(); ++i)
        list << sheet->GetName(i);
    return list;
}

// Answers the new-layer question with `text` (accepted or not).
std::function<int(QDialog*)> typeLayer(const QString& text, bool accept)
{
    // Captured by value, because the lambda runs later, when the button is clicked and this
    // function has returned.
    return [text, accept](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        // A dialog with another title or prompt is cancelled. The row then ends without the new
        // layer, and the comparison of the names fails.
        if (!input || input->windowTitle() != QString("新层名称") || input->labelText() != QString("输入新层名称:"))
            return int(QDialog::Rejected);
        // The text is set even when the question is cancelled, so that row shows that the result
        // code decides and not an empty text.
        input->setTextValue(text);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
}

} // namespace

class TstOptionDialog : public QObject
{
    Q_OBJECT
private slots:
    void tabsEditCopies();
    void layerButtonsHidden();
    void addLayer_data();
    void addLayer();
    void clearLayers();
    void allOnOff();
};

void TstOptionDialog::tabsEditCopies()
{
    PropertyData a("A");
    a.addGroup("G");
    a.addProperty("n", 1, PropertyData::IntProperty, true, true, "G", false);
    a.addProperty("c", "x", PropertyData::ChoiceProperty, true, true, "G", false);
    // The list attached to the entry supplies the items of its combo box.
    a.setAttachData("c", QStringList{"x", "y"});
    PropertyData b("B");
    optionDialog dialog;
    dialog.loadDatas({&a, &b});
    auto* tabs = dialog.findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("A"));
    QCOMPARE(tabs->tabText(1), QString("B"));
    QVERIFY(dialog.getData(0) != &a);
    // There are two sheets, so index 2 is past the end and gives a null pointer.
    QVERIFY(!dialog.getData(2));

    // An edit through the value editor reaches the copy only.
    dialog.show();
    QTreeView* view = dialog.view(0);
    // The entries are children of their header: row 1 below the header "G" is "c", and column 1
    // holds its value.
    const QModelIndex choice = view->model()->index(1, 1, view->model()->index(0, 0));
    view->setCurrentIndex(choice);
    view->edit(choice);
    // indexWidget() also returns an editor that is open on the index, which is how the test gets
    // at the combo box.
    auto* combo = qobject_cast<QComboBox*>(view->indexWidget(choice));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    // Return ends the edit. The delegate may queue the commit, so events are processed before the
    // copy is read.
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.getData(0)->GetValue("c").toString(), QString("y"));
    QCOMPARE(a.GetValue("c").toString(), QString("x"));
}

void TstOptionDialog::layerButtonsHidden()
{
    GvOptionDialog dialog;
    dialog.show();
    QPushButton* add = buttonText(&dialog, "添加新层(&A)");
    QVERIFY(add);
    // isHidden() tells whether the button itself is hidden, whatever the state of its parents.
    QVERIFY(add->isHidden());
    QVERIFY(buttonText(&dialog, "全关(&F)")->isHidden());
    QVERIFY(!buttonText(&dialog, "确定(&O)")->isHidden());
    dialog.displyLayerButton();
    // The layer buttons appear only on request; the OK button above needs none.
    QVERIFY(!add->isHidden());
    QVERIFY(!buttonText(&dialog, "清理图层(&C)")->isHidden());
}

void TstOptionDialog::addLayer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new name") << "L9" << true << QStringList{"层名", "0", "L1", "L2", "L9"};
    // An accepted but empty name adds no row.
    QTest::newRow("empty name") << "" << true << QStringList{"层名", "0", "L1", "L2"};
    QTest::newRow("cancelled") << "L9" << false << QStringList{"层名", "0", "L1", "L2"};
    // A known name must not appear twice; the test also checks that this layer is switched on.
    QTest::newRow("existing name") << "L1" << true << QStringList{"层名", "0", "L1", "L2"};
}

void TstOptionDialog::addLayer()
{
    QFETCH(QString, text);
    QFETCH(bool, accept);
    QFETCH(QStringList, expected);
    PropertyData layers;
    fillLayers(layers);
    // L1 starts switched off, so in the row with the existing name the final 1 can only come from
    // adding it again.
    layers.setPropertyValue("L1", 0);
    GvOptionDialog dialog;
    dialog.displyLayerButton();
    // The sheet is handed over as const: the dialog works on its own copy, as the last check
    // confirms.
    dialog.loadData(static_cast<const PropertyData*>(&layers));
    // In place before the click, because click() runs the question before it returns.
    HookGuard hook(typeLayer(text, accept));
    buttonText(&dialog, "添加新层(&A)")->click();
    // Fetched after the click, so the test does not depend on the dialog keeping the same copy
    // when it rebuilds the tab.
    const PropertyData* copy = dialog.getData(0);
    QCOMPARE(names(copy), expected);
    // Applies to the new and to the existing name; both must end switched on.
    if (accept && !text.isEmpty()) {
        QCOMPARE(copy->GetValue(text).toInt(), 1);
        QCOMPARE(copy->getPropertyType(text), int(PropertyData::OnOffProperty));
        // The rebuilt tab shows the new state.
        const QModelIndex row = dialog.view(0)->model()->match(dialog.view(0)->model()->index(0, 0),
                                                               Qt::DisplayRole, text, 1, Qt::MatchRecursive)
                                    .value(0);
        // The search is recursive because the layers lie below the header. If nothing is found,
        // the index is invalid and its text empty, so the comparison fails without a crash.
        QCOMPARE(row.siblingAtColumn(1).data().toString(), QString("On"));
    }
    QCOMPARE(layers.count(), 4);   // the caller's sheet is untouched
}

void TstOptionDialog::clearLayers()
{
    PropertyData layers;
    fillLayers(layers);
    {
        // With no list of existing layers, cleaning removes the three layers and keeps the header.
        // The inner scope ends this dialog before the next one starts from the same unchanged
        // sheet.
        optionDialog dialog;
        dialog.loadData(&layers);
        buttonText(&dialog, "清理图层(&C)")->click();
        QCOMPARE(names(dialog.getData(0)), QStringList{"层名"});
        QCOMPARE(dialog.getData(0)->getPropertyType(0), -1);
    }
    optionDialog dialog;
    // Names in this list survive the cleaning. "mesh" is not in the sheet and is not added to it.
    dialog.setExistLayers({"L2", "mesh"});
    dialog.loadData(&layers);
    buttonText(&dialog, "清理图层(&C)")->click();
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(names(dialog.getData(0)), (QStringList{"层名", "L2"}));
}

void TstOptionDialog::allOnOff()
{
    PropertyData layers;
    fillLayers(layers);
    optionDialog dialog;
    dialog.loadData(&layers);
    buttonText(&dialog, "全关(&F)")->click();
    // The pointer is used again after the second click, so switching must change this copy in
    // place and not replace it.
    const PropertyData* copy = dialog.getData(0);
    for (const char* name : {"0", "L1", "L2"})
        QCOMPARE(copy->GetValue(name).toInt(), 0);
    // The header stays a header.
    QVERIFY(copy->isGroupName(0));
    // The header has a text value, which a switch applied to each row would overwrite with a
    // number.
    QCOMPARE(copy->GetValuebyIndex(0).toString(), QString("GroupName"));
    buttonText(&dialog, "全开(&N)")->click();
    for (const char* name : {"0", "L1", "L2"})
        QCOMPARE(copy->GetValue(name).toInt(), 1);
    QVERIFY(copy->isGroupName(0));
    QCOMPARE(layers.GetValue("L1").toInt(), 1);
}

GV_TEST_CLASS(TstOptionDialog)

// ---------------------------------------------------------------------------

class TstOptionsEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and before each data row, so every row starts
    // from the defaults with no analysis enabled.
    void init();
    void tabsFollowAnalyses_data();
    void tabsFollowAnalyses();
    void acceptSaves();
    void cancelKeepsOptions();
};

// The options are process-wide: this class keeps its settings file apart
// (a program name of its own) and leaves the sheets empty, as at load.
namespace {
// The name in force before this class, put back at the end.
QString savedAppName;
}

void TstOptionsEdit::initTestCase()
{
    savedAppName = GvGlobal::AppName;
    // Changed before the file is removed, so that the file deleted is this class's own.
    GvGlobal::AppName = "OptionsDialogTest";
    QFile::remove(GvGlobal::iniFileName());
}

void TstOptionsEdit::cleanupTestCase()
{
    // A second name whose settings file is removed: read() finds no keys under it and leaves the
    // five sheets empty. The former name may return only after that, or read() would load that
    // program's options.
    GvGlobal::AppName = "OptionsDialogTestNone";
    QFile::remove(GvGlobal::iniFileName());
    options::read();
    GvGlobal::AppName = savedAppName;
    options::enable_seep = options::enable_slope = options::enable_stress = options::enable_post = false;
}

void TstOptionsEdit::init()
{
    options::create();
    options::enable_seep = options::enable_slope = options::enable_stress = options::enable_post = false;
}

void TstOptionsEdit::tabsFollowAnalyses_data()
{
    QTest::addColumn<bool>("seep");
    QTest::addColumn<bool>("slope");
    QTest::addColumn<bool>("stress");
    QTest::addColumn<QStringList>("tabs");
    // The drawing tab is present in each row. The others follow the flags: stress alone adds mesh
    // and contour, and slope alone adds just its own tab.
    QTest::newRow("drawing only") << false << false << false << QStringList{"通用"};
    QTest::newRow("slope") << false << true << false << QStringList{"通用", "稳定"};
    QTest::newRow("seepage") << true << false << false << QStringList{"通用", "网格", "渗流", "等值线"};
    QTest::newRow("stress") << false << false << true << QStringList{"通用", "网格", "等值线"};
    // The order is that of edit(), with the contour tab last, after slope.
    QTest::newRow("all") << true << true << true << QStringList{"通用", "网格", "渗流", "稳定", "等值线"};
}

void TstOptionsEdit::tabsFollowAnalyses()
{
    QFETCH(bool, seep);
    QFETCH(bool, slope);
    QFETCH(bool, stress);
    QFETCH(QStringList, tabs);
    options::enable_seep = seep;
    options::enable_slope = slope;
    options::enable_stress = stress;
    QStringList shown;
    QString title;
    bool layerButtonsHidden = false;
    // Capturing by reference is enough, as the hook runs inside edit() while these variables
    // exist.
    HookGuard hook([&](QDialog* d) {
        auto* dialog = qobject_cast<optionDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Title, tabs and button are read here because the dialog is a local of edit() and is gone
        // when that returns.
        title = dialog->windowTitle();
        auto* widget = dialog->findChild<QTabWidget*>("tabWidget");
        if (!widget)
            return int(QDialog::Rejected);   // no tabs shown: the comparison below fails
        for (int i = 0; i < widget->count(); ++i)
            shown << widget->tabText(i);
        // edit() does not ask for the layer buttons, so they stay hidden.
        layerButtonsHidden = buttonText(dialog, "添加新层(&A)")->isHidden();
        return int(QDialog::Rejected);
    });
    options::edit();
    QCOMPARE(shown, tabs);
    // The program name stands before this text, so only the end is compared.
    QVERIFY(title.endsWith("程序选项"));
    QVERIFY(layerButtonsHidden);
}

void TstOptionsEdit::acceptSaves()
{
    // With slope alone enabled, tab 0 is the drawing sheet and tab 1 the slope sheet; the indexes
    // used in the hook rest on this.
    options::enable_slope = true;
    const QString workDir = "c:\\temp\\work one\\two";
    options::setOption_cad("默认工作目录", workDir);
    // The folder must be absent at first, or finding it later would prove nothing.
    QVERIFY(!QDir(GvHostPaths::toHost(workDir)).exists());
    HookGuard hook([](QDialog* d) {
        auto* dialog = qobject_cast<optionDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Changes the dialog's copies, as a user would; they reach the options only because the
        // answer below is Accepted.
        dialog->getData(0)->setPropertyValue("线宽", 5);
        dialog->getData(1)->setPropertyValue("土条数量(>10)", 44);
        return int(QDialog::Accepted);
    });
    options::edit();
    QCOMPARE(options::getOption_cad("线宽").toInt(), 5);
    QCOMPARE(options::getOption_slope("土条数量(>10)", 0).toInt(), 44);
    QVERIFY(QDir(GvHostPaths::toHost(workDir)).exists());

    // Saved: all five sheets come back from the settings.
    QVERIFY(options::saved());
    // Overwrites the accepted 5 with the default 1 in memory, so the 5 found after read() must
    // come from the settings.
    options::create();
    QCOMPARE(options::getOption_cad("线宽").toInt(), 1);
    options::read();
    QCOMPARE(options::getOption_cad("线宽").toInt(), 5);
    QCOMPARE(options::getOption_slope("土条数量(>10)", 0).toInt(), 44);
    // The mesh sheet had no tab in this run, yet it is saved with the others.
    QCOMPARE(options::getOption_mesh("显示节点号").toBool(), false);
    QVERIFY(options::getOption_seep("最大迭代次数(>30)").isValid());
}

void TstOptionsEdit::cancelKeepsOptions()
{
    // Seepage puts the mesh sheet at tab 1, which the hook changes below.
    options::enable_seep = true;
    const QString workDir = "c:\\temp\\cancelled\\deeper";
    options::setOption_cad("默认工作目录", workDir);
    // Saved before the dialog opens, so that the later read() has a stored line width of 1 and the
    // chosen work folder to load.
    options::save();
    HookGuard hook([](QDialog* d) {
        auto* dialog = qobject_cast<optionDialog*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->getData(0)->setPropertyValue("线宽", 9);
        dialog->getData(1)->setPropertyValue("显示节点号", true);
        return int(QDialog::Rejected);
    });
    options::edit();
    // The 9 was set in the dialog's copy and is dropped with it.
    QCOMPARE(options::getOption_cad("线宽").toInt(), 1);
    QCOMPARE(options::getOption_mesh("显示节点号").toBool(), false);
    // Checks the settings as well as memory: a save on cancel would bring back another value.
    options::read();
    QCOMPARE(options::getOption_cad("线宽").toInt(), 1);
    // The work folder exists even after a cancel.
    QVERIFY(QDir(GvHostPaths::toHost(workDir)).exists());
}

GV_TEST_CLASS(TstOptionsEdit)

#include "tst_optionsdialog.moc"
