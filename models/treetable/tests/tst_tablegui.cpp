// The cell editor of typed cells, the table dialogs and the piezometer-data
// tree dialog, driven through their real widgets (offscreen).
#include "gvhostpaths.h"
#include "gvitemdelegate.h"
#include "gvmodelmaker.h"
#include "gvmsg.h"
#include "gvtabledialog_matshift.h"
#include "gvtabledialog_postmatselect.h"
#include "gvtestregistry.h"
#include "gvtreedialog.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "gvtreemodel2.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

namespace {

// Modal boxes answered at once; their texts kept for the test to read.
QStringList boxTexts;
// Stands in for showing the box: it records the text of a message box and returns Ok, so a test
// never waits for a user. Dialogs of other types are answered too, but leave no text.
int answerBox(QDialog* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        boxTexts << box->text();
    return QMessageBox::Ok;
}

// Installs the hook for one scope and puts the previous one back at its end. The texts are cleared
// on entry, so a count of boxes starts from zero in each test that declares a catcher.
struct BoxCatcher {
    GvMsg::BoxHook old;
    BoxCatcher() : old(GvMsg::setBoxHook(answerBox)) { boxTexts.clear(); }
    ~BoxCatcher() { GvMsg::setBoxHook(old); }
};

// One column of typed cells in a view with the cell editor.
struct CellView {
    // Members are destroyed in reverse order, so the view goes before the delegate and the model
    // it points at. Keep the view last.
    GvTreeModel model{QStringLiteral("t")};
    GvItemDelegate delegate;
    QTreeView view;
    CellView()
    {
        model.setColumnCount(1);
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(400, 300);
        view.show();
    }
    ~CellView() { view.setModel(nullptr); }
    // The model takes ownership of the cell; the returned pointer is for checks only and must not
    // be deleted by the test.
    GvTreeItem* add(GvTreeItem* cell)
    {
        model.appendRow(cell);
        return cell;
    }
    // Starts editing as a user would and returns the editor widget that the view keeps for the
    // index. The result is null when the delegate supplies no editor, which
    // readOnlyCellsGetNoEditor relies on.
    QWidget* open(GvTreeItem* cell)
    {
        const QModelIndex index = cell->index();
        view.setCurrentIndex(index);
        view.edit(index);
        return view.indexWidget(index);
    }
};

// Qt's stock delegates queue the commit after a Return key so that the editor can handle the key
// first. Without processEvents the checks that follow could still see the old value.
void commit(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Closes the editor without storing, so a test can look at the editor's starting state and leave
// no edit open in the view.
void cancel(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

// Takes a pixmap or an icon and samples pixel (2, 2), away from the outermost edge. Any other
// decoration leaves the image null and gives an invalid colour, which equals none of the expected
// ones.
QColor swatchColour(const QVariant& decoration)
{
    QImage image;
    if (decoration.userType() == QMetaType::QPixmap)
        image = decoration.value<QPixmap>().toImage();
    else if (decoration.userType() == QMetaType::QIcon)
        image = decoration.value<QIcon>().pixmap(12, 12).toImage();
    return image.isNull() ? QColor() : image.pixelColor(2, 2);
}

// A missing decoration gives a null pixmap of size 0 by 0, so the size comparison fails instead of
// passing by accident.
QSize swatchSize(const QVariant& decoration)
{
    return decoration.value<QPixmap>().size();
}

// Names come first and their colours after them in the same order: with two names, name i has its
// colour at i + 2, so clay is red and sand is blue.
QVariantList colourChoices()
{
    return {"clay", "sand", QColor(Qt::red), QColor(Qt::blue)};
}

} // namespace

// Checks the cell editor kind by kind. The usual course is to add a cell, open its editor, change
// the widget and commit, then compare both the stored value and the displayed text, since the two
// are held separately and can drift apart.
class TstCellEditor : public QObject
{
    Q_OBJECT
private slots:
    void realKeepsAllDigits_data();
    void realKeepsAllDigits();
    void realTypedValue();
    void spinInterpretsTypedText();
    void spinOfNoNumberOpensAtZero();
    void namedColourChoice();
    void namedColourEmptyEntry();
    void onOffStoresWhatItShows_data();
    void onOffStoresWhatItShows();
    void choiceNotListedOpensEmpty();
    void textListChangesDisplayOnly();
    void colourDialogOkAndCancel();
    void readOnlyCellsGetNoEditor();
    void paintShading();
};

// The values are ones that short formatting would damage: with six significant digits 1234567
// becomes 1.23457e+06 and reads back as 1234570.
void TstCellEditor::realKeepsAllDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("seven digits, not rounded to six") << 1234567.0;
    QTest::newRow("one third") << 1.0 / 3.0;
    QTest::newRow("tenth") << 0.1;
    QTest::newRow("tiny") << 1.25e-9;
    QTest::newRow("negative large") << -9876543210.5;
}

// The editor is committed without any typing, so the number must survive the trip from value to
// text and back. QCOMPARE allows doubles a relative difference of about 1e-12, so the last bits
// are not compared.
void TstCellEditor::realKeepsAllDigits()
{
    QFETCH(double, value);
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(value, 4, 0, true));
    QWidget* editor = v.open(cell);
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    commit(editor);
    QCOMPARE(cell->getValue().toDouble(), value);
    QCOMPARE(cell->data(Qt::DisplayRole).toDouble(), value);
}

// Exponent form is accepted, so 2.5e3 is stored as 2500. Text that is no number stores 0 and does
// not bring back the earlier 2500.
void TstCellEditor::realTypedValue()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(1.0, 4, 0, true));
    auto* edit = qobject_cast<QLineEdit*>(v.open(cell));
    QVERIFY(edit);
    edit->setText("2.5e3");
    commit(edit);
    QCOMPARE(cell->getValue().toDouble(), 2500.0);

    edit = qobject_cast<QLineEdit*>(v.open(cell));
    QVERIFY(edit);
    edit->setText("abc");
    commit(edit);
    QCOMPARE(cell->getValue().toDouble(), 0.0);
}

// The text is put into the spin box's inner line edit and not passed to setValue, so the commit
// has to take the number from typed text. Afterwards 77 must be both the stored value and the
// shown text.
void TstCellEditor::spinInterpretsTypedText()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(5, 2, 0, true));
    auto* spin = qobject_cast<QSpinBox*>(v.open(cell));
    QVERIFY(spin);
    QCOMPARE(spin->value(), 5);
    QCOMPARE(spin->maximum(), 1000000);
    auto* line = spin->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText("77");
    commit(spin);
    QCOMPARE(cell->getValue().toInt(), 77);
    QCOMPARE(cell->text(), QString("77"));

    // Kind 10 differs from kind 2 in its limits: the maximum is 1000 instead of 1000000, and with
    // a step of 0 the arrows leave the value where it is.
    GvTreeItem* small = v.add(new GvTreeItem(3, 10, 0, true));
    spin = qobject_cast<QSpinBox*>(v.open(small));
    QVERIFY(spin);
    QCOMPARE(spin->singleStep(), 0);
    QCOMPARE(spin->maximum(), 1000);
    cancel(spin);
}

// A value that does not convert to an integer must open the editor at 0. The edit is cancelled
// because only the starting state matters here.
void TstCellEditor::spinOfNoNumberOpensAtZero()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(QString("x"), 2, 0, true));
    auto* spin = qobject_cast<QSpinBox*>(v.open(cell));
    QVERIFY(spin);
    QCOMPARE(spin->value(), 0);
    cancel(spin);
}

// The list has a blank entry in front of the names, so two names give three entries and name i
// sits at index i + 1. Index 2 is therefore sand, whose colour is entry 3 of the choices, blue.
void TstCellEditor::namedColourChoice()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem("clay", 9, colourChoices(), true));
    auto* combo = qobject_cast<QComboBox*>(v.open(cell));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString());
    QCOMPARE(combo->currentText(), QString("clay"));
    combo->setCurrentIndex(2);
    commit(combo);
    QCOMPARE(cell->text(), QString("sand"));
    QCOMPARE(cell->getValue().toString(), QString("sand"));
    QCOMPARE(swatchColour(cell->data(Qt::DecorationRole)), QColor(Qt::blue));
    QCOMPARE(swatchSize(cell->data(Qt::DecorationRole)), QSize(12, 12));
}

// Choosing the blank entry clears both the text and the value, and the swatch turns white instead
// of keeping the red of clay.
void TstCellEditor::namedColourEmptyEntry()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem("clay", 9, colourChoices(), true));
    auto* combo = qobject_cast<QComboBox*>(v.open(cell));
    QVERIFY(combo);
    combo->setCurrentIndex(0);
    commit(combo);
    QCOMPARE(cell->text(), QString());
    QCOMPARE(cell->getValue().toString(), QString());
    QCOMPARE(swatchColour(cell->data(Qt::DecorationRole)), QColor(Qt::white));
}

// Here the number is both the stored value and the index in the list: 0 is Off and 1 is On. The
// last row commits without a change, which would reveal a switch that flips on each commit.
void TstCellEditor::onOffStoresWhatItShows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("shown");
    QTest::newRow("on to off") << 1 << 0 << "Off";
    QTest::newRow("off to on") << 0 << 1 << "On";
    QTest::newRow("on kept") << 1 << 1 << "On";
}

// Checks index, text and value together, since a list in the opposite order to the stored number
// could show On while storing 0.
void TstCellEditor::onOffStoresWhatItShows()
{
    QFETCH(int, from);
    QFETCH(int, pick);
    QFETCH(QString, shown);
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(from, 12, 0, true));
    auto* combo = qobject_cast<QComboBox*>(v.open(cell));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), from);
    combo->setCurrentIndex(pick);
    commit(combo);
    QCOMPARE(cell->text(), shown);
    QCOMPARE(cell->getValue().toInt(), pick);
    // Rendering again from the value keeps the switch as the user left it.
    cell->make();
    QCOMPARE(cell->text(), shown);
}

// The value gravel is not among the choices, so the editor opens on the blank entry at index 0 and
// does not preselect a or b. The blank entry also shifts the choices by one, which makes index 2
// the text b.
void TstCellEditor::choiceNotListedOpensEmpty()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem("gravel", 13, QStringList{"a", "b"}, true));
    auto* combo = qobject_cast<QComboBox*>(v.open(cell));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 0);
    combo->setCurrentIndex(2);
    commit(combo);
    QCOMPARE(cell->text(), QString("b"));
    QCOMPARE(cell->getValue().toString(), QString("b"));
}

// The value of this kind is the list of choices itself. There is no blank entry, so index 1 is the
// second text. A commit may replace only the displayed text; storing the chosen text as the value
// would lose the other choices for the next edit.
void TstCellEditor::textListChangesDisplayOnly()
{
    CellView v;
    const QStringList list{"first", "second"};
    GvTreeItem* cell = v.add(new GvTreeItem(list, 14, 0, true));
    auto* combo = qobject_cast<QComboBox*>(v.open(cell));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    commit(combo);
    QCOMPARE(cell->text(), QString("second"));
    QCOMPARE(cell->getValue().toStringList(), list);
}

// The editor of a colour cell is a separate window, so it is closed through its own buttons and
// not by a key sent to the editor. Cancel is tried first and OK second, on the same cell.
void TstCellEditor::colourDialogOkAndCancel()
{
    CellView v;
    GvTreeItem* cell = v.add(new GvTreeItem(QColor(10, 20, 30), 1, 0, true));
    QCOMPARE(cell->text(), QString("RGB=[10,20,30]"));

    // Cancel: nothing changes.
    auto* dialog = qobject_cast<QColorDialog*>(v.open(cell));
    QVERIFY(dialog);
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->currentColor(), QColor(10, 20, 30));
    // The colour is changed before Cancel so that there is something to discard; otherwise the
    // unchanged cell would prove nothing.
    dialog->setCurrentColor(QColor(200, 100, 50));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Cancel)->click();
    QCoreApplication::processEvents();
    QCOMPARE(cell->text(), QString("RGB=[10,20,30]"));
    QCOMPARE(cell->getValue().value<QColor>(), QColor(10, 20, 30));
    // The editor must be gone after Cancel, so that the next open creates a fresh dialog.
    QVERIFY(!v.view.indexWidget(cell->index()));

    // OK: text, value and swatch take the colour.
    dialog = qobject_cast<QColorDialog*>(v.open(cell));
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(200, 100, 50));
    buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::processEvents();
    QCOMPARE(cell->text(), QString("RGB=[200,100,50]"));
    QCOMPARE(cell->getValue().value<QColor>(), QColor(200, 100, 50));
    QCOMPARE(swatchColour(cell->data(Qt::DecorationRole)), QColor(200, 100, 50));
    // The swatch of a colour cell is 36 by 12, while that of a named colour is 12 by 12.
    QCOMPARE(swatchSize(cell->data(Qt::DecorationRole)), QSize(36, 12));
}

// Read-only is the last constructor argument, false here. Setting the item's editable flag
// afterwards gets past the view's own check, so the refusal has to come from the delegate.
void TstCellEditor::readOnlyCellsGetNoEditor()
{
    CellView v;
    for (int kind : {1, 2, 4, 5, 9, 12, 13}) {
        GvTreeItem* cell = v.add(new GvTreeItem(QString("1"), kind, 0, false));
        cell->setEditable(true);   // even when the view would allow it
        QVERIFY2(!v.open(cell), qPrintable(QString("kind %1").arg(kind)));
    }
    // A read-only tick is still a check box.
    GvTreeItem* tick = v.add(new GvTreeItem(true, 6, 0, true));
    // Built as editable, the tick still gets no editor, because its state is switched through the
    // check box in the cell.
    QVERIFY(!v.open(tick));
    QVERIFY(tick->isCheckable());
}

// Covers three cases: a kind -1 cell built as not editable is filled with 240 grey, one built as
// editable with 245 grey and a darker line at its left edge, and an item with no kind is not
// painted at all.
void TstCellEditor::paintShading()
{
    GvItemDelegate delegate;
    QStandardItemModel model(0, 1);
    auto* caption = new GvTreeItem(QString(), -1, 0, false);
    auto* label = new GvTreeItem(QString(), -1, 0, true);
    auto* plain = new QStandardItem("no kind");
    model.appendRow(caption);
    model.appendRow(label);
    model.appendRow(plain);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), caption->index()), QSize(122, 22));

    // Paints one item onto a white image of the size hint's 122 by 22. The two shaded cells have
    // empty text, so the pixel near the middle shows the fill and no glyph.
    auto render = [&](QStandardItem* item) {
        QImage image(122, 22, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 122, 22);
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, item->index());
        return image;
    };
    QCOMPARE(render(caption).pixelColor(60, 11), QColor(240, 240, 240));
    QCOMPARE(render(label).pixelColor(60, 11), QColor(245, 245, 245));
    QCOMPARE(render(label).pixelColor(0, 11), QColor(Qt::gray));
    const QImage nothing = render(plain);
    QImage white(122, 22, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // The item does have a text, so an all-white image shows that not even the text is drawn.
    QCOMPARE(nothing, white);
}

GV_TEST_CLASS(TstCellEditor)

// ---------------------------------------------------------------------------

namespace {

// Material-shift table: column 0 the step, columns 1 and 2 the material of
// two zones in that step.
void fillShiftTable(GvTreeModel& model, int steps)
{
    // In the starting state all rows hold clay in column A and sand in column B, so a change in
    // either column stands out. The step shown is the row plus one: step 3 is row 2.
    model.setColumnCount(3);
    model.setHorizontalHeaderLabels({"step", "A", "B"});
    for (int r = 0; r < steps; ++r) {
        model.appendRow({new GvTreeItem(r + 1, -1, 0, false),
                         new GvTreeItem("clay", 9, colourChoices(), true),
                         new GvTreeItem("sand", 9, colourChoices(), true)});
    }
}

// Depends on the dialogs naming their button box buttonBox; with another name this returns null
// and the callers would crash.
QDialogButtonBox* buttonBoxOf(QWidget* dialog)
{
    return dialog->findChild<QDialogButtonBox*>("buttonBox");
}

} // namespace

// The dialogs are made with new and not deleted by the tests, because a click on OK or Cancel
// schedules their deletion. Sources are local models that outlive the click.
class TstTableDialogs : public QObject
{
    Q_OBJECT
private slots:
    void shiftFlowsDownValues();
    void shiftLastRowChangesNothingElse();
    void cancelLeavesSource();
    void okKeepsTypedColumns();
    void selectionTicks();
    void selectionShortListIsBounded();
};

// Edits one cell through the real editor and expects the choice in that row and the rows below it,
// then expects the source to change at OK. QPointer turns null on deletion, which the last check
// uses.
void TstTableDialogs::shiftFlowsDownValues()
{
    GvTreeModel source("shift");
    fillShiftTable(source, 100);
    QPointer<GvTableDialog_MatShift> dialog = new GvTableDialog_MatShift(&source);
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>("treeView");
    QVERIFY(view);
    auto* copy = qobject_cast<GvTreeModel*>(view->model());
    QVERIFY(copy && copy != &source);
    QCOMPARE(dialog->windowTitle(), QString("shift"));

    // Step 3 of column A becomes sand through the cell editor.
    const QModelIndex step3 = copy->index(2, 1);
    view->setCurrentIndex(step3);
    view->edit(step3);
    auto* combo = qobject_cast<QComboBox*>(view->indexWidget(step3));
    QVERIFY(combo);
    // Index 2 is sand, since the blank entry takes index 0.
    combo->setCurrentIndex(2);
    commit(combo);

    // Rows 0 and 1 stay clay and rows 2 to 99 become sand. Text, value and swatch are compared one
    // by one, as copying the text alone would leave the other two stale.
    for (int r = 0; r < 100; ++r) {
        GvTreeItem* cell = copy->childItem(r, 1);
        const QString expected = r >= 2 ? "sand" : "clay";
        QCOMPARE(cell->text(), expected);
        QCOMPARE(cell->getValue().toString(), expected);
        QCOMPARE(swatchColour(cell->data(Qt::DecorationRole)), r >= 2 ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(copy->childItem(r, 2)->getValue().toString(), QString("sand"));   // other column untouched
    }
    QCOMPARE(source.childItem(50, 1)->getValue().toString(), QString("clay"));   // not before OK

    buttonBoxOf(dialog)->button(QDialogButtonBox::Ok)->click();
    // The source is read through childItem again, so nothing here depends on item pointers taken
    // before OK.
    QCOMPARE(source.rowCount(), 100);
    QCOMPARE(source.childItem(1, 1)->getValue().toString(), QString("clay"));
    QCOMPARE(source.childItem(2, 1)->getValue().toString(), QString("sand"));
    QCOMPARE(source.childItem(99, 1)->getValue().toString(), QString("sand"));
    QCOMPARE(source.childItem(99, 1)->text(), QString("sand"));
    // Deferred deletions are not run by a plain processEvents call at this level, so they are sent
    // explicitly by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// Row 3 is the last of four, so there is nothing below to fill, and rows 0 to 2 must keep clay:
// the choice moves down and never up. The value is set directly, so this also runs without an
// editor.
void TstTableDialogs::shiftLastRowChangesNothingElse()
{
    GvTreeModel source("shift");
    fillShiftTable(source, 4);
    auto* dialog = new GvTableDialog_MatShift(&source);
    GvTreeModel* copy = dialog->workingCopy();
    copy->childItem(3, 1)->setValue("sand");
    for (int r = 0; r < 3; ++r)
        QCOMPARE(copy->childItem(r, 1)->getValue().toString(), QString("clay"));
    buttonBoxOf(dialog)->button(QDialogButtonBox::Cancel)->click();
}

// Changes one value and removes the last of the five rows, covering both an edit and a change of
// shape. Comparing the streamed bytes checks the whole source at once instead of chosen cells.
void TstTableDialogs::cancelLeavesSource()
{
    GvTreeModel source("shift");
    fillShiftTable(source, 5);
    const QByteArray before = source.toByteArray();
    QPointer<GvTableDialog_MatShift> dialog = new GvTableDialog_MatShift(&source);
    dialog->workingCopy()->childItem(0, 2)->setValue("clay");
    dialog->workingCopy()->removeRow(4);
    buttonBoxOf(dialog)->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(source.toByteArray(), before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

void TstTableDialogs::okKeepsTypedColumns()
{
    // A typed table streams its column kinds after the plain table; the
    // working copy is a plain table, and OK must not lose that part.
    GvTreeModel2 source("typed");
    source.setColumnCount(3);
    source.colKinds = {2, 4, 5};
    source.colTempData = {0, QString(), QString()};
    source.AddRow();
    source.AddRow();
    auto* dialog = new GvTableDialog(&source);
    // Column 1 has kind 4, a real number, so 7.5 has to come back to the source as it is, with no
    // rounding to an integer.
    dialog->workingCopy()->childItem(1, 1)->setValue(7.5);
    buttonBoxOf(dialog)->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(source.rowCount(), 2);
    QCOMPARE(source.childItem(1, 1)->getValue().toDouble(), 7.5);
    QCOMPARE(source.colKinds, (QList<int>{2, 4, 5}));
    QCOMPARE(source.colTempData.size(), 3);
}

// The first dialog checks the starting ticks and then stores three true flags through OK. The
// second starts from those flags, clears the ticks and cancels, so the list must still hold three
// true values.
void TstTableDialogs::selectionTicks()
{
    const QVariantList materials{"m0", "m1", "m2", QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    QList<bool> selection{false, true, false};
    auto* dialog = new GvTableDialog_PostMatSelect(materials, &selection);
    GvTreeModel* table = dialog->table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->childItem(1, 1)->text(), QString("m1"));
    QCOMPARE(swatchColour(table->childItem(2, 1)->data(Qt::DecorationRole)), QColor(Qt::blue));
    QCOMPARE(table->childItem(0, 2)->checkState(), Qt::Unchecked);
    QCOMPARE(table->childItem(1, 2)->checkState(), Qt::Checked);

    auto* all = dialog->findChild<QPushButton*>("pushButtonAll");
    QVERIFY(all);
    all->click();
    buttonBoxOf(dialog)->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(selection, (QList<bool>{true, true, true}));

    dialog = new GvTableDialog_PostMatSelect(materials, &selection);
    auto* none = dialog->findChild<QPushButton*>("pushButtonAllNot");
    QVERIFY(none);
    none->click();
    buttonBoxOf(dialog)->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(selection, (QList<bool>{true, true, true}));
}

// Five materials meet a list of two flags. Rows 2 to 4 have no flag and start ticked; OK then
// writes entries 0 and 1 and must leave the list at two entries.
void TstTableDialogs::selectionShortListIsBounded()
{
    QVariantList materials;
    for (int i = 0; i < 5; ++i)
        materials << QString("m%1").arg(i);
    for (int i = 0; i < 5; ++i)
        materials << QColor(i * 40, 0, 0);
    QList<bool> selection{false, false};
    auto* dialog = new GvTableDialog_PostMatSelect(materials, &selection);
    GvTreeModel* table = dialog->table();
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->childItem(1, 2)->checkState(), Qt::Unchecked);
    for (int r = 2; r < 5; ++r)
        QCOMPARE(table->childItem(r, 2)->checkState(), Qt::Checked);
    table->childItem(0, 2)->setCheckState(Qt::Checked);
    buttonBoxOf(dialog)->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(selection, (QList<bool>{true, false}));
}

GV_TEST_CLASS(TstTableDialogs)

// ---------------------------------------------------------------------------

class TstTreeDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void templateShape();
    void saveThenOpenRestores();
    void missingStoreIsReported();
    void damagedStoreIsReported_data();
    void damagedStoreIsReported();
};

// Qt Test runs init before each test function and each data row, so no test sees a store left by
// an earlier one.
void TstTreeDialog::init()
{
    QFile::remove(GvTreeDialog::storePath());
}

// Pins the shape of the template: one top row, three rows under it and ten tubes in each, 30 in
// all. Column 0 holds the read-only numbers 1 to 10, column 1 a real number and column 5 a tick
// that starts checked. The caller owns the model, hence the unique_ptr.
void TstTreeDialog::templateShape()
{
    std::unique_ptr<GvTreeModel> model(GvModelMaker::surveyDataModel());
    QCOMPARE(model->name, QString("测压管数据"));
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString("岩基高程(m)"));
    QCOMPARE(model->rowCount(), 1);
    GvTreeItem* top = model->childItem(0, 0);
    QCOMPARE(top->rowCount(), 3);
    int tubes = 0;
    for (int r = 0; r < 3; ++r) {
        QStandardItem* row = top->child(r, 0);
        QCOMPARE(row->text(), QString("第%1排").arg(r + 1));
        QCOMPARE(row->data(GvTreeItem::KindRole).toInt(), -1);
        QCOMPARE(row->rowCount(), 10);
        for (int t = 0; t < 10; ++t) {
            auto* number = GvTreeItem::cast_from(row->child(t, 0));
            QCOMPARE(number->getValue().toInt(), t + 1);
            QVERIFY(!number->data(GvTreeItem::EditableRole).toBool());
            QCOMPARE(row->child(t, 1)->data(GvTreeItem::KindRole).toInt(), 4);
            QCOMPARE(row->child(t, 5)->checkState(), Qt::Checked);
            ++tubes;
        }
    }
    QCOMPARE(tubes, 30);
}

// Saves a changed tree, changes it again and loads it, so the saved state must replace the later
// one. The buttons are clicked rather than the slots called, which also proves that they are
// connected by name.
void TstTreeDialog::saveThenOpenRestores()
{
    BoxCatcher boxes;
    GvTreeDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("测压管数据"));
    QStandardItem* tick = dialog.model()->item(0)->child(1)->child(4, 5);
    tick->setCheckState(Qt::Unchecked);
    auto* saveButton = dialog.findChild<QPushButton*>("pushButton");
    QVERIFY(saveButton);
    saveButton->click();
    QVERIFY(boxTexts.isEmpty());

    // Bare stream form: the name first, as a Qt string, no length or
    // compression before it.
    QFile file(GvTreeDialog::storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.fileName().startsWith(GvHostPaths::tempRoot()));
    QDataStream s(&file);
    QString name;
    s >> name;
    QCOMPARE(name, QString("测压管数据"));
    file.close();

    // Both changes move away from what was saved, so a load that does nothing would be noticed.
    tick = dialog.model()->item(0)->child(1)->child(4, 5);
    tick->setCheckState(Qt::Checked);
    dialog.model()->item(0)->child(2)->child(0, 1)->setText("9.5");
    auto* readButton = dialog.findChild<QPushButton*>("pushButton_2");
    QVERIFY(readButton);
    readButton->click();
    QVERIFY(boxTexts.isEmpty());
    // Cells are looked up again from the model, so the checks do not rely on item pointers taken
    // before the load.
    QCOMPARE(dialog.model()->item(0)->child(1)->child(4, 5)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.model()->item(0)->child(2)->child(0, 1)->text(), QString());
    QCOMPARE(dialog.model()->item(0)->rowCount(), 3);
}

// The init step has removed the store. The edit of 1.5 makes the model differ from a new template,
// so a failed open that reset the tree would change the bytes. The slot is called directly to get
// its return value.
void TstTreeDialog::missingStoreIsReported()
{
    BoxCatcher boxes;
    GvTreeDialog dialog;
    dialog.model()->item(0)->child(0)->child(0, 1)->setText("1.5");
    const QByteArray before = dialog.model()->toByteArray();
    QVERIFY(!dialog.on_pushButton_2_clicked());
    QCOMPARE(boxTexts.size(), 1);
    QCOMPARE(dialog.model()->toByteArray(), before);
}

// The rows fail at different depths: nothing to read at all, a good beginning that stops part way,
// and bytes that never formed a table.
void TstTreeDialog::damagedStoreIsReported_data()
{
    QTest::addColumn<int>("cut");        // bytes kept of a good store, -1 for garbage
    QTest::newRow("empty file") << 0;
    QTest::newRow("cut in the rows") << 400;
    QTest::newRow("garbage") << -1;
}

// Writes a good store through the dialog first and then damages it, so the cut length applies to
// real data. The open must return false, show exactly one message and leave the model's bytes
// unchanged.
void TstTreeDialog::damagedStoreIsReported()
{
    QFETCH(int, cut);
    BoxCatcher boxes;
    GvTreeDialog dialog;
    QVERIFY(dialog.on_pushButton_clicked());
    QFile file(GvTreeDialog::storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Four bytes of 0xff are how QDataStream marks a null string, so the garbage can pass as a
    // name and has to be rejected by what follows it.
    bytes = cut >= 0 ? bytes.left(cut) : QByteArray(300, '\xff');
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    // Edited after the save, so a partial load or a return to the saved state would show up in the
    // comparison.
    dialog.model()->item(0)->child(0)->child(0, 1)->setText("1.5");
    const QByteArray before = dialog.model()->toByteArray();
    QVERIFY(!dialog.on_pushButton_2_clicked());
    QCOMPARE(boxTexts.size(), 1);
    QCOMPARE(dialog.model()->toByteArray(), before);
}

GV_TEST_CLASS(TstTreeDialog)

#include "tst_tablegui.moc"
