// The flow-structure dialog through its buttons and its tree: structures
// added and named, a whole structure deleted from any of its rows, number
// cells that refuse text that is no number, and the dialog's picture.
#include "dialoggatestreeview.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwngatestreemodel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <cmath>

namespace {

void click(QDialog& dialog, const char* name)
{
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

QTreeView* treeOf(QDialog& dialog)
{
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Types `text` into the cell's editor and presses Enter, as a user does.
void typeInto(QTreeView* view, const QModelIndex& index, const QString& text)
{
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
    QVERIFY(editor);
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits through a posted call; the box of a refusal is posted
    // from that commit.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TstGatesDialog : public QObject
{
    Q_OBJECT
private slots:
    void addsAndNamesStructures();
    void editsRefuseNonNumbers_data();
    void editsRefuseNonNumbers();
    void deletesWholeStructure();
    void closesWithOkOrExit();
    void picture();
};

void TstGatesDialog::addsAndNamesStructures()
{
    GvWNGatesTreeModel gates;
    DialogGatesTreeView dialog;
    QCOMPARE(dialog.windowTitle(), QString("Dialog"));
    dialog.setModel(&gates);
    QCOMPARE(dialog.getModel(), &gates);
    QCOMPARE(dialog.windowTitle(), QString("过流建筑物参数表"));
    QCOMPARE(dialog.size(), QSize(900, 500));
    click(dialog, "PushButtonAddGate");
    click(dialog, "PushButtonAddGate");
    click(dialog, "pushButtonAddWaterFall");
    click(dialog, "pushButton_3");
    click(dialog, "pushButton_4");   // piers: nothing
    QCOMPARE(gates.getNames(), QStringList({"G0", "G1", "D2", "H3"}));
    QCOMPARE(gates.getTypeNames(), QStringList({"水闸", "水闸", "跌水", "泵站"}));
    QCOMPARE(gates.childItem(0, 0)->rowCount(), 5);
    // Each new structure shows its parameters.
    QTreeView* view = treeOf(dialog);
    for (int r = 0; r < 4; ++r)
        QVERIFY(view->isExpanded(gates.index(r, 0)));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(view->columnWidth(c), 160);
    click(dialog, "pushButtonUp");
    QVERIFY(!view->isExpanded(gates.index(0, 0)));
    click(dialog, "pushButtonExpan");
    QVERIFY(view->isExpanded(gates.index(3, 0)));
}

void TstGatesDialog::editsRefuseNonNumbers_data()
{
    QTest::addColumn<int>("parameter");   // the gate's parameter row, -1 for its own row
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("limiting");   // the rule limits the discharge
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");  // what the cell holds after
    QTest::addColumn<QString>("box");     // the refusal, empty when accepted
    const QVariant width0(50), none{QString()};
    QTest::newRow("width, a number") << 0 << 1 << false << "12.5" << QVariant(12.5) << "";
    QTest::newRow("width, blanks around") << 0 << 1 << false << " 8 " << QVariant(8.0) << "";
    QTest::newRow("coefficient, exponent") << 3 << 1 << false << "3.5e-1" << QVariant(0.35) << "";
    QTest::newRow("width, letters") << 0 << 1 << false << "abc" << width0 << "宽度(m)\"abc\"不是数值,";
    QTest::newRow("width, number with unit") << 0 << 1 << false << "5m" << width0 << "宽度(m)\"5m\"不是数值,";
    QTest::newRow("width, emptied") << 0 << 1 << false << "" << width0 << "宽度(m)\"\"不是数值,";
    QTest::newRow("width, infinite") << 0 << 1 << false << "inf" << width0 << "宽度(m)\"inf\"不是数值,";
    QTest::newRow("sill, comma decimal") << 1 << 1 << false << "0,5" << QVariant(0.0) << "坎高(m)\"0,5\"不是数值,";
    QTest::newRow("limit, a number") << 4 << 2 << true << "5" << QVariant("5") << "";
    QTest::newRow("limit, letters") << 4 << 2 << true << "five" << none << "运行规则\"five\"不是数值,";
    QTest::newRow("rule remark without a limit") << 4 << 2 << false << "closed at night"
                                                 << QVariant("closed at night") << "";
    QTest::newRow("remark of the width") << 0 << 2 << false << "measured" << QVariant("measured") << "";
    QTest::newRow("name of the gate") << -1 << 1 << false << "Weir 1" << QVariant("Weir 1") << "";
}

void TstGatesDialog::editsRefuseNonNumbers()
{
    QFETCH(int, parameter);
    QFETCH(int, column);
    QFETCH(bool, limiting);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, box);
    gvtest::DialogAnswers answers;
    GvWNGatesTreeModel gates;
    DialogGatesTreeView dialog;
    dialog.setModel(&gates);
    click(dialog, "PushButtonAddGate");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    GvTreeItem* gate = gates.childItem(0, 0);
    if (limiting)
        gate->childItem(4, 1)->setValue(gates.rules.at(GvWNGatesTreeModel::LimitedDischarge));
    GvTreeItem* cell = parameter < 0 ? gates.childItem(0, column) : gate->childItem(parameter, column);
    typeInto(treeOf(dialog), cell->index(), text);
    QCOMPARE(cell->getValue().toString(), value.toString());
    QCOMPARE(answers.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(answers.titles().first(), GvGlobal::AppName);
}

void TstGatesDialog::deletesWholeStructure()
{
    gvtest::DialogAnswers answers;
    GvWNGatesTreeModel gates;
    DialogGatesTreeView dialog;
    dialog.setModel(&gates);
    QTreeView* view = treeOf(dialog);

    // An empty table: nothing at all, not even the box.
    click(dialog, "pushButtonRemove");
    QCOMPARE(answers.count(), 0);

    click(dialog, "PushButtonAddGate");
    click(dialog, "PushButtonAddGate");
    click(dialog, "pushButtonAddWaterFall");
    // No current cell: the box, and nothing removed.
    view->setCurrentIndex(QModelIndex());
    click(dialog, "pushButtonRemove");
    QCOMPARE(answers.texts(), QStringList{"需要先选择行,"});
    QCOMPARE(gates.rowCount(), 3);
    QVERIFY(!gates.modified);

    // The cursor on G1's discharge coefficient removes all of G1.
    view->setCurrentIndex(gates.childItem(1, 0)->childItem(3, 1)->index());
    click(dialog, "pushButtonRemove");
    QCOMPARE(gates.getNames(), QStringList({"G0", "D2"}));
    QVERIFY(gates.modified);
    // On a top row's name cell: that structure.
    view->setCurrentIndex(gates.index(1, 1));
    click(dialog, "pushButtonRemove");
    QCOMPARE(gates.getNames(), QStringList({"G0"}));
    QCOMPARE(gates.childItem(0, 0)->rowCount(), 5);

    // A structure added after a deletion takes a name no other bears:
    // channels name their structures, so G1 must not come twice.
    click(dialog, "PushButtonAddGate");
    view->setCurrentIndex(gates.index(0, 1));
    click(dialog, "pushButtonRemove");
    QCOMPARE(gates.getNames(), QStringList({"G1"}));
    click(dialog, "PushButtonAddGate");
    click(dialog, "pushButton_3");
    click(dialog, "PushButtonAddGate");
    QCOMPARE(gates.getNames(), QStringList({"G1", "G2", "H2", "G3"}));
    QCOMPARE(gates.names2Index({"G1", "G2", "G3"}), QList<int>({0, 1, 3}));
}

void TstGatesDialog::closesWithOkOrExit()
{
    GvWNGatesTreeModel gates;
    {
        DialogGatesTreeView dialog;
        dialog.setModel(&gates);
        dialog.show();
        click(dialog, "pushButtonOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    DialogGatesTreeView dialog;
    dialog.setModel(&gates);
    dialog.show();
    click(dialog, "PushButtonAddGate");
    click(dialog, "pushButton_2");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Leaving does not undo what was done.
    QCOMPARE(gates.getNames(), QStringList{"G0"});
}

void TstGatesDialog::picture()
{
    gvtest::DialogAnswers answers;
    GvWNGatesTreeModel gates;
    DialogGatesTreeView dialog;
    dialog.setModel(&gates);
    click(dialog, "PushButtonAddGate");
    click(dialog, "pushButtonAddWaterFall");
    click(dialog, "pushButton_3");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The gate narrowed to 20 m limits its discharge to 5 m3/s; the free-flow
    // law at 1 m head, 0.35 x 20 x sqrt(19.6) = 31.0 m3/s, lies above it.
    GvTreeItem* gate = gates.childItem(0, 0);
    typeInto(treeOf(dialog), gate->childItem(0, 1)->index(), "20");
    gate->childItem(4, 1)->setValue(gates.rules.at(GvWNGatesTreeModel::LimitedDischarge));
    typeInto(treeOf(dialog), gate->childItem(4, 2)->index(), "5");
    QVERIFY(answers.texts().isEmpty());
    QVERIFY(std::fabs(gates.H2Q(0, 0, 1, 0) - 5) < 1e-12);
    gate->childItem(4, 1)->setValue(gates.rules.at(GvWNGatesTreeModel::NoRule));
    QVERIFY(std::fabs(gates.H2Q(0, 0, 1, 0) - 0.35 * 20 * std::sqrt(19.6)) < 1e-9);
    gate->childItem(4, 1)->setValue(gates.rules.at(GvWNGatesTreeModel::LimitedDischarge));

    const QImage image = dialog.grab().toImage();
    QVERIFY(gvtest::drawnExtent(image, image.pixelColor(1, 1)).isValid());
    // The tree holds text: its inside is not one colour.
    QTreeView* view = treeOf(dialog);
    const QRect inside = view->viewport()->geometry().translated(view->geometry().topLeft()).adjusted(4, 4, -4, -4);
    QVERIFY(gvtest::drawnExtent(image, image.pixelColor(inside.bottomRight()), inside).width() > 100);
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("waternet_gates_dialog.png"))));
}

GV_TEST_CLASS(TstGatesDialog)
#include "tst_gatesdialog.moc"
