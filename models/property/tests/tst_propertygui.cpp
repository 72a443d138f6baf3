// The property tree model, its value editors, the property dock and the
// property dialogs, driven through their real widgets (offscreen).
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvtreemodel2.h"
#include "propertydata.h"
#include "propertyitemdelegate.h"
#include "propertyitemdelegate0.h"
#include "propertymodel.h"
#include "propertyview.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Filled by answerBox and emptied when a BoxCatcher starts; a test reads them to see which message
// boxes came up and in which order.
QStringList boxTexts;
QStringList boxTitles;
// The hook that answers dialogs in place of a user. A message box leaves its text and title in the
// two lists; another kind of dialog gets Ok as well but leaves no record.
int answerBox(QDialog* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        boxTexts << box->text();
        boxTitles << box->windowTitle();
    }
    return QMessageBox::Ok;
}

// Puts the hook in place for one scope. setBoxHook hands back the hook it replaces, and the
// destructor sets that one again, also when a failed QVERIFY leaves the test early.
struct BoxCatcher {
    GvMsg::BoxHook old;
    BoxCatcher() : old(GvMsg::setBoxHook(answerBox))
    {
        boxTexts.clear();
        boxTitles.clear();
    }
    ~BoxCatcher() { GvMsg::setBoxHook(old); }
};

// Model row of an entry: searched by name through the top level and the
// groups.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& name, int column)
{
    // The search runs down column 0, where the names are, and takes the first hit; the sibling
    // step then moves to the wanted column. A name without a row gives an invalid index, which
    // some tests expect.
    const QModelIndexList hits =
        model->match(model->index(0, 0), Qt::DisplayRole, name, 1,
                     Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    return hits.isEmpty() ? QModelIndex() : hits.first().siblingAtColumn(column);
}

QColor swatchColour(const QVariant& decoration)
{
    const QImage image = decoration.value<QPixmap>().toImage();
    return image.isNull() ? QColor() : image.pixelColor(2, 2);
}

// Clicks the named push button of a dialog; false when it has none.
bool clickButton(QObject* dialog, const char* name)
{
    // Takes a null dialog too, so that a caller's QVERIFY reports it instead of the test crashing.
    auto* button = dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
    if (button)
        button->click();
    return button != nullptr;
}

// Types a text into the dialog's text edit; false when it has none.
bool typeText(QObject* dialog, const QString& text)
{
    auto* edit = dialog ? dialog->findChild<QTextEdit*>("textEdit") : nullptr;
    if (edit)
        edit->setPlainText(text);
    return edit != nullptr;
}

void commit(QWidget* editor)
{
    // Return ends the edit as a user would. The commit can come as a queued call, so without
    // processEvents the sheet might still hold the old value when the test looks.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A dock showing a sheet.
struct Dock {
    // Declared before view, which is initialised from it. The sheet is not owned: a test declares
    // it before its Dock, so that it outlives the dock, or has the dock show null before deleting
    // it.
    PropertyView dock{"dock", nullptr};
    QTreeView* view = dock.treeView();
    explicit Dock(PropertyData* sheet)
    {
        dock.show();
        dock.DisplayProperty(sheet);
    }
    // Looked up anew on each call, as an index taken earlier can go stale when the rows are
    // rebuilt.
    QModelIndex value(const QString& name) const { return rowOf(view->model(), name, 1); }
    QWidget* open(const QString& name)
    {
        const QModelIndex index = value(name);
        view->setCurrentIndex(index);
        // edit() has the value delegate make its editor for this cell, and indexWidget hands that
        // editor back. A cell that cannot be edited has none, so the result is null.
        view->edit(index);
        return view->indexWidget(index);
    }
    // The dialogs are editors of their cells as well; the cast gives null for a plain editor such
    // as a spin box.
    QDialog* openDialog(const QString& name) { return qobject_cast<QDialog*>(open(name)); }
};

QVariantList layers()
{
    // First the names, then one flag for each in the same order: L0 has true, L1 false.
    return {"L0", "L1", true, false};
}

QVariantList materials()
{
    // Same layout with colours behind the names: clay is red, sand is blue.
    return {"clay", "sand", QColor(Qt::red), QColor(Qt::blue)};
}

// One entry of each type with a row, in two groups.
void fillSheet(PropertyData& sheet)
{
    // G1 takes nine entries, of which "hidden" (not visible) and "small" (its type) get no row; G2
    // takes nine, all with a row. rowsOfASheet counts on these numbers.
    sheet.addGroup("G1");
    sheet.addProperty("colour", QColor(1, 2, 3), PropertyData::ColorProperty, true, true, "G1", false);
    sheet.addProperty("int", 12, PropertyData::IntProperty, true, true, "G1", false);
    sheet.addProperty("real", 1234567.0, PropertyData::RealProperty, true, true, "G1", false);
    sheet.addProperty("text", "abc", PropertyData::TextProperty, true, true, "G1", false);
    sheet.addProperty("check", false, PropertyData::CheckProperty, true, true, "G1", false);
    sheet.addProperty("hidden", 5, PropertyData::IntProperty, true, false, "G1", false);
    sheet.addProperty("small", 5, PropertyData::SmallIntProperty, true, true, "G1", false);
    sheet.addProperty("material", "clay", PropertyData::NamedColorProperty, true, true, "G1", false);
    sheet.setAttachData("material", materials());
    sheet.addProperty("int1000", 7, PropertyData::Int1000Property, true, true, "G1", false);
    sheet.addGroup("G2");
    sheet.addProperty("layer", "L0", PropertyData::LayerProperty, true, true, "G2", false);
    sheet.setAttachData("layer", layers());
    sheet.addProperty("onoff", 0, PropertyData::OnOffProperty, true, true, "G2", false);
    sheet.addProperty("choice", "b", PropertyData::ChoiceProperty, true, true, "G2", false);
    sheet.setAttachData("choice", QStringList{"a", "b", "c"});
    sheet.addProperty("positive", -2.5, PropertyData::PositiveRealProperty, true, true, "G2", false);
    // A flat list of name and value in turn, so four elements are two parameters.
    sheet.addProperty("params", QVariantList{"k1", 1.5, "k2", 2.0}, PropertyData::ParameterMapProperty,
                      true, true, "G2", false);
    sheet.addProperty("texts", QVariantList{"a", "b", "c"}, PropertyData::TextListProperty, true, true,
                      "G2", false);
    sheet.addProperty("table", QByteArray(), PropertyData::TableProperty, true, true, "G2", false);
    sheet.addProperty("readonly", 3.5, PropertyData::RealProperty, false, true, "G2", false);
    sheet.addProperty("fixed tick", true, PropertyData::CheckProperty, false, true, "G2", false);
}

} // namespace

// Works on propertyModel without a view: makeModel turns the sheet into rows, and changes to the
// items are followed back into the sheet. setPropertyData comes before makeModel throughout, as
// the rows are read from that sheet.
class TstPropertyModel : public QObject
{
    Q_OBJECT
private slots:
    void colourText_data();
    void colourText();
    void rowsOfASheet();
    void valueTexts();
    void checkBoxWritesBack();
    void renameEntry();
    void namedColourNotListed();
};

void TstPropertyModel::colourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("framed") << "RGB=[1,2,3]" << QColor(1, 2, 3);
    QTest::newRow("bare") << "1,2,3" << QColor(1, 2, 3);
    QTest::newRow("brackets only") << "[7,8,9]" << QColor(7, 8, 9);
    // Parts that are missing or are no number count as 0, and the others keep their place: [4,5]
    // gives blue 0, [x,5,6] gives red 0.
    QTest::newRow("two numbers") << "RGB=[4,5]" << QColor(4, 5, 0);
    QTest::newRow("no number") << "RGB=[x,5,6]" << QColor(0, 5, 6);
}

void TstPropertyModel::colourText()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(propertyModel::String2Color(text), colour);
    QCOMPARE(propertyModel::String2Color(text).alpha(), 255);
    QCOMPARE(PropertyItemDelegate::String2Color(text), colour);
    QCOMPARE(propertyModel::Color2String(QColor(255, 0, 128)), QString("RGB=[255,0,128]"));
}

void TstPropertyModel::rowsOfASheet()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    sheet.addGroup("empty");
    propertyModel model;
    model.setPropertyData(&sheet);
    // Made before makeModel, since setting up item texts and check states could otherwise be taken
    // for edits and written back to the sheet unnoticed.
    QSignalSpy changes(&sheet, &PropertyData::PropertyChanged);
    model.makeModel();
    QCOMPARE(changes.count(), 0);   // building writes nothing

    QStandardItemModel* items = model.getModel();
    QCOMPARE(items->columnCount(), 2);
    QCOMPARE(items->headerData(0, Qt::Horizontal).toString(), QString("名称"));
    QCOMPARE(items->headerData(1, Qt::Horizontal).toString(), QString("值"));
    QCOMPARE(items->rowCount(), 3);
    QCOMPARE(items->item(0)->text(), QString("G1"));
    QCOMPARE(items->item(0)->data(propertyModel::TypeRole).toInt(), -1);
    QVERIFY(!(items->item(0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(items->item(2)->rowCount(), 0);
    // G1: hidden and small have no row; the index role keeps sheet indexes.
    QStandardItem* g1 = items->item(0);
    QCOMPARE(g1->rowCount(), 7);
    QVERIFY(!rowOf(items, "hidden", 0).isValid());
    QVERIFY(!rowOf(items, "small", 0).isValid());
    const QModelIndex material = rowOf(items, "material", 1);
    // material is the sixth row of G1 but index 8 in the sheet, because of the header and the two
    // entries without a row. An edit therefore has to go by this role and not by the row number.
    QCOMPARE(material.data(propertyModel::IndexRole).toInt(), sheet.varIndex("material"));
    QCOMPARE(items->item(1)->rowCount(), 9);
    QVERIFY(!(rowOf(items, "readonly", 1).flags() & Qt::ItemIsEditable));
    QVERIFY(rowOf(items, "real", 1).flags() & Qt::ItemIsEditable);
    // Names stay fixed because this sheet has not been given setPNameEditable; compare
    // renameEntry.
    QVERIFY(!(rowOf(items, "real", 0).flags() & Qt::ItemIsEditable));
}

void TstPropertyModel::valueTexts()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    propertyModel model;
    model.setPropertyData(&sheet);
    model.makeModel();
    const QStandardItemModel* items = model.getModel();
    auto text = [&](const char* name) { return rowOf(items, name, 1).data().toString(); };
    QCOMPARE(text("colour"), QString("RGB=[1,2,3]"));
    QCOMPARE(swatchColour(rowOf(items, "colour", 1).data(Qt::DecorationRole)), QColor(1, 2, 3));
    QCOMPARE(text("material"), QString("clay"));
    // The swatch comes from the attach data: clay is the first name, so it takes the first colour.
    QCOMPARE(swatchColour(rowOf(items, "material", 1).data(Qt::DecorationRole)), QColor(Qt::red));
    QCOMPARE(text("onoff"), QString("Off"));
    // The on/off icons are the library's own 16 x 16 resources.
    const QIcon off = rowOf(items, "onoff", 1).data(Qt::DecorationRole).value<QIcon>();
    QCOMPARE(off.availableSizes().value(0), QSize(16, 16));
    QCOMPARE(QImage(":/png/layerOn.png").size(), QSize(16, 16));
    QCOMPARE(text("params"), QString("2参数,双击修改"));
    QCOMPARE(text("texts"), QString("3参数,双击查看"));
    QCOMPARE(text("table"), QString("未设置"));
    QCOMPARE(rowOf(items, "check", 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(rowOf(items, "check", 1).flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(rowOf(items, "fixed tick", 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A tick that is not editable still shows its state but cannot be clicked.
    QVERIFY(!(rowOf(items, "fixed tick", 1).flags() & Qt::ItemIsUserCheckable));
}

void TstPropertyModel::checkBoxWritesBack()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    propertyModel model;
    model.setPropertyData(&sheet);
    model.makeModel();
    QSignalSpy changes(&sheet, &PropertyData::PropertyChanged);
    // Changing the item is what a click on the box does; the model follows the change and writes
    // to the sheet. One signal means that the write did not start another round.
    model.getModel()->itemFromIndex(rowOf(model.getModel(), "check", 1))->setCheckState(Qt::Checked);
    QCOMPARE(sheet.GetValue("check").toBool(), true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QString("check"));
}

void TstPropertyModel::renameEntry()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    // Set before makeModel, because the name items get their editable flag when the rows are
    // built.
    sheet.setPNameEditable(true);
    propertyModel model;
    model.setPropertyData(&sheet);
    model.makeModel();
    QSignalSpy renames(&sheet, &PropertyData::PropertyNameChanged);
    QSignalSpy changes(&sheet, &PropertyData::PropertyChanged);
    QStandardItem* name = model.getModel()->itemFromIndex(rowOf(model.getModel(), "int", 0));
    QVERIFY(name->isEditable());
    name->setText("count");
    // The signal carries the entry's index, the old name and the new name. The value 12 stays with
    // the renamed entry, and a rename does not count as a value change.
    QCOMPARE(renames.count(), 1);
    const int i = renames.at(0).at(0).toInt();
    QCOMPARE(sheet.GetName(i), QString("count"));
    QCOMPARE(renames.at(0).at(1).toString(), QString("int"));
    QCOMPARE(renames.at(0).at(2).toString(), QString("count"));
    QCOMPARE(sheet.GetValuebyIndex(i).toInt(), 12);
    QCOMPARE(changes.count(), 0);
}

void TstPropertyModel::namedColourNotListed()
{
    PropertyData sheet("S");
    sheet.addGroup("G");
    // rock is not among the names in materials(), so the cell shows the text for unset instead of
    // the stored name.
    sheet.addProperty("material", "rock", PropertyData::NamedColorProperty, true, true, "G", false);
    sheet.setAttachData("material", materials());
    propertyModel model;
    model.setPropertyData(&sheet);
    model.makeModel();
    QCOMPARE(rowOf(model.getModel(), "material", 1).data().toString(), QString("未设置"));
}

GV_TEST_CLASS(TstPropertyModel)

// ---------------------------------------------------------------------------

class TstPropertyEditors : public QObject
{
    Q_OBJECT
private slots:
    // Apart from paintShading, these tests open a cell through Dock, work the real editor and then
    // look at the sheet, so the way back from editor to model to sheet is covered as well.
    void spinAndTextEditors();
    void realKeepsAllDigits();
    void realTexts_data();
    void realTexts();
    void positiveReal();
    void namedColour();
    void layerChoice();
    void onOffStoresInteger();
    void choiceList();
    void colourDialog();
    void parameterDialog();
    void textListDialog();
    void textListParsing_data();
    void textListParsing();
    void tableDialog();
    void tableDialogDeleteRow();
    void paintShading();
};

void TstPropertyEditors::spinAndTextEditors()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    auto* spin = qobject_cast<QSpinBox*>(d.open("int"));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), -900000);
    QCOMPARE(spin->value(), 12);
    // The number is typed into the spin box's inner line edit, so that taking over the typed text
    // is part of the test; setValue would pass it by.
    auto* line = spin->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText("-44");
    commit(spin);
    QCOMPARE(sheet.GetValue("int").toInt(), -44);

    spin = qobject_cast<QSpinBox*>(d.open("int1000"));
    QVERIFY(spin);
    QCOMPARE(spin->singleStep(), 0);
    QCOMPARE(spin->maximum(), 1000);

    auto* edit = qobject_cast<QLineEdit*>(d.open("text"));
    QVERIFY(edit);
    edit->setText("  new text ");
    commit(edit);
    QCOMPARE(sheet.GetValue("text").toString(), QString("new text"));

    QVERIFY(!d.open("readonly"));
}

void TstPropertyEditors::realKeepsAllDigits()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    sheet.setPropertyValue("real", 1234567.0);
    Dock d(&sheet);
    auto* edit = qobject_cast<QLineEdit*>(d.open("real"));
    QVERIFY(edit);
    // Committed without typing. A text with six digits would read 1.23457e+06 and come back as
    // 1234570, so the check fails if the editor or the way back drops digits.
    commit(edit);
    QCOMPARE(sheet.GetValue("real").toDouble(), 1234567.0);

    edit = qobject_cast<QLineEdit*>(d.open("real"));
    QVERIFY(edit);
    edit->setText("0.125");
    commit(edit);
    QCOMPARE(sheet.GetValue("real").toDouble(), 0.125);
}

void TstPropertyEditors::realTexts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");   // NaN: refused, the value before kept
    // NaN marks a refused text. It is unequal to itself, so the test asks std::isnan and does not
    // compare.
    const double refused = std::numeric_limits<double>::quiet_NaN();
    // Each refused text used to be stored as NaN, inf or 0.
    QTest::newRow("nan") << "real" << "nan" << refused;
    QTest::newRow("inf") << "real" << "inf" << refused;
    QTest::newRow("-inf") << "real" << "-inf" << refused;
    QTest::newRow("1e400, beyond a double") << "real" << "1e400" << refused;
    QTest::newRow("13m, a unit") << "real" << "13m" << refused;
    QTest::newRow("13,0, a decimal comma") << "real" << "13,0" << refused;
    QTest::newRow("nothing") << "real" << "" << refused;
    QTest::newRow("blanks around a number") << "real" << " 13.5 " << 13.5;
    QTest::newRow("exponent") << "real" << "-2e3" << -2000.0;
    QTest::newRow("positive, 1e30") << "positive" << "1e30" << 1e30;
}

// Text that is no finite number is refused where it is typed: a short box
// names the entry and the text, and the value before stays. (A positive
// real's validator takes no such text in the first place.)
void TstPropertyEditors::realTexts()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    PropertyData sheet("S");
    fillSheet(sheet);
    sheet.setPropertyValue("real", 2.5);
    sheet.setPropertyValue("positive", 4.0);
    const QVariant before = sheet.GetValue(entry);
    Dock d(&sheet);
    // Answers the box that a refused text brings up and keeps its text for the checks below.
    BoxCatcher boxes;
    auto* edit = qobject_cast<QLineEdit*>(d.open(entry));
    QVERIFY(edit);
    edit->setText(typed);
    commit(edit);
    QCoreApplication::processEvents();
    if (std::isnan(stored)) {
        QCOMPARE(sheet.GetValue(entry), before);
        // One box for one refused text: the refusal must not come up a second time when the editor
        // closes.
        QCOMPARE(boxTexts.size(), 1);
        QVERIFY2(boxTexts.first().startsWith(entry + "\"" + typed + QString::fromUtf8("\"不是数值,保留原值")),
                 qPrintable(boxTexts.first()));
        QVERIFY(!d.view->indexWidget(d.value(entry)));   // the editor closed
    } else {
        QCOMPARE(sheet.GetValue(entry).toDouble(), stored);
        QVERIFY(boxTexts.isEmpty());
    }
}

void TstPropertyEditors::positiveReal()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    auto* edit = qobject_cast<QLineEdit*>(d.open("positive"));
    QVERIFY(edit);
    // The stored value is -2.5; the editor shows it without its sign.
    QCOMPARE(edit->text(), QString("2.5"));
    QVERIFY(edit->validator());
    int pos = 0;
    QString negative = "-3";
    // The validator may call this text invalid or unfinished, as long as it is not acceptable.
    QVERIFY(edit->validator()->validate(negative, pos) != QValidator::Acceptable);
    edit->setText("3");
    commit(edit);
    QCOMPARE(sheet.GetValue("positive").toDouble(), 3.0);

    // An untouched text keeps every digit of the value.
    sheet.setPropertyValue("positive", 1234567.891);
    d.dock.DisplayProperty(&sheet);
    edit = qobject_cast<QLineEdit*>(d.open("positive"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString("1.23457e+06"));
    // The text on display has six digits and would read back as 1234570. Since it was not touched,
    // the stored value has to stay as it is.
    commit(edit);
    QCOMPARE(sheet.GetValue("positive").toDouble(), 1234567.891);
}

void TstPropertyEditors::namedColour()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    QList<QColor> colours;
    // The signal passes a pointer, so the colour is copied at once; a null pointer is noted as an
    // invalid colour.
    connect(&sheet, &PropertyData::propertyMatChanged, this,
            [&](QColor* c) { colours << (c ? *c : QColor()); });
    auto* combo = qobject_cast<QComboBox*>(d.open("material"));
    QVERIFY(combo);
    // Two materials and an empty choice in front of them, so index 2 is sand.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QString("clay"));
    combo->setCurrentIndex(2);
    commit(combo);
    QCOMPARE(sheet.GetValue("material").toString(), QString("sand"));
    // At least one signal: changing the choice and committing it may both send one, so the number
    // is left open.
    QVERIFY(!colours.isEmpty());
    QCOMPARE(colours.first(), QColor(Qt::blue));
    QCOMPARE(swatchColour(d.value("material").data(Qt::DecorationRole)), QColor(Qt::blue));

    colours.clear();
    combo = qobject_cast<QComboBox*>(d.open("material"));
    QVERIFY(combo);
    combo->setCurrentIndex(0);
    commit(combo);
    // Index 0 is the empty choice: the name is cleared, the signal carries no valid colour and the
    // swatch turns white.
    QCOMPARE(sheet.GetValue("material").toString(), QString());
    QVERIFY(!colours.first().isValid());
    QCOMPARE(swatchColour(d.value("material").data(Qt::DecorationRole)), QColor(Qt::white));
}

void TstPropertyEditors::layerChoice()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    QSignalSpy layer(&sheet, &PropertyData::layerchanged);
    auto* combo = qobject_cast<QComboBox*>(d.open("layer"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    commit(combo);
    QCOMPARE(sheet.GetValue("layer").toString(), QString("L1"));
    QVERIFY(layer.count() >= 1);
    // The flag sent is the one that stands for L1 in layers(), false.
    QCOMPARE(layer.first().at(0).toBool(), false);
}

void TstPropertyEditors::onOffStoresInteger()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    auto* combo = qobject_cast<QComboBox*>(d.open("onoff"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 0);
    combo->setCurrentIndex(1);
    commit(combo);
    QCOMPARE(d.value("onoff").data().toString(), QString("On"));
    // The cell reads On, but the sheet must keep an int: 1 for On, 0 for Off. The type is checked
    // because toInt() would also take the text "1".
    QCOMPARE(sheet.GetValue("onoff").userType(), int(QMetaType::Int));
    QCOMPARE(sheet.GetValue("onoff").toInt(), 1);

    combo = qobject_cast<QComboBox*>(d.open("onoff"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    commit(combo);
    QCOMPARE(sheet.GetValue("onoff").toInt(), 0);
}

void TstPropertyEditors::choiceList()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    auto* combo = qobject_cast<QComboBox*>(d.open("choice"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QString("b"));
    combo->setCurrentIndex(2);
    commit(combo);
    QCOMPARE(sheet.GetValue("choice").toString(), QString("c"));
}

void TstPropertyEditors::colourDialog()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    auto* dialog = qobject_cast<QColorDialog*>(d.openDialog("colour"));
    QVERIFY(dialog);
    QCOMPARE(dialog->currentColor(), QColor(1, 2, 3));
    dialog->setCurrentColor(QColor(9, 9, 9));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Cancel)->click();
    QCoreApplication::processEvents();
    // Setting the current colour is a preview in the dialog; cancelled, it must not reach the
    // sheet.
    QCOMPARE(sheet.GetValue("colour").value<QColor>(), QColor(1, 2, 3));

    dialog = qobject_cast<QColorDialog*>(d.openDialog("colour"));
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(9, 8, 7));
    buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::processEvents();
    QCOMPARE(sheet.GetValue("colour").value<QColor>(), QColor(9, 8, 7));
    QCOMPARE(d.value("colour").data().toString(), QString("RGB=[9,8,7]"));
}

void TstPropertyEditors::parameterDialog()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    QDialog* dialog = d.openDialog("params");
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("params"));
    auto* table = dialog->findChild<QTableWidget*>("tableWidget");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QString("k2"));
    table->item(0, 1)->setText("8");
    // Closed without OK: nothing is stored.
    dialog->close();
    QCoreApplication::processEvents();
    QCOMPARE(sheet.GetValue("params").toList(), (QVariantList{"k1", 1.5, "k2", 2.0}));

    dialog = d.openDialog("params");
    QVERIFY(dialog);
    table = dialog->findChild<QTableWidget*>("tableWidget");
    QVERIFY(table);
    auto* menuBar = dialog->findChild<QMenuBar*>();
    QVERIFY(menuBar && !menuBar->actions().isEmpty() && menuBar->actions().first()->menu());
    QAction* add = menuBar->actions().first()->menu()->actions().first();
    add->trigger();
    QCOMPARE(table->rowCount(), 3);
    // The new row is the third, and its name is made from that number.
    QCOMPARE(table->item(2, 0)->text(), QString("user3"));
    table->item(2, 1)->setText("4.5");
    table->item(0, 1)->setText("abc");   // no number: 0
    table->item(1, 0)->setText("  ");    // no name: dropped
    QVERIFY(clickButton(dialog, "pushButton_2"));
    QCoreApplication::processEvents();
    // k1 keeps its name and gets 0 for "abc", the row with the blank name drops out, and the new
    // row follows with 4.5: three rows in the dialog, two pairs in the sheet.
    QCOMPARE(sheet.GetValue("params").toList(), (QVariantList{"k1", 0.0, "user3", 4.5}));
    QCOMPARE(d.value("params").data().toString(), QString("2参数,双击修改"));
}

void TstPropertyEditors::textListDialog()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    QDialog* dialog = d.openDialog("texts");
    QVERIFY(dialog);
    auto* edit = dialog->findChild<QTextEdit*>("textEdit");
    QVERIFY(edit);
    // The texts are shown one to a line with a comma after each but the last.
    QCOMPARE(edit->toPlainText(), QString("a,\nb,\nc"));
    dialog->reject();
    QCoreApplication::processEvents();

    // Opened and cancelled: texts that reading back would change (blanks,
    // separators inside a text) are as they were.
    const QVariantList texts{"north bank", "x;y"};
    sheet.setPropertyValue("texts", texts);
    d.dock.DisplayProperty(&sheet);
    dialog = d.openDialog("texts");
    QVERIFY(dialog);
    dialog->reject();
    QCoreApplication::processEvents();
    // Parsing the shown text would split "x;y" into two, so this holds if a cancelled dialog
    // writes nothing.
    QCOMPARE(sheet.GetValue("texts").toList(), texts);

    dialog = d.openDialog("texts");
    QVERIFY(dialog);
    QVERIFY(typeText(dialog, "x; y"));
    QVERIFY(clickButton(dialog, "pushButton"));
    QCoreApplication::processEvents();
    // The semicolon separates and the blank behind it goes, which leaves two texts.
    QCOMPARE(sheet.GetValue("texts").toList(), (QVariantList{"x", "y"}));
    QCOMPARE(d.value("texts").data().toString(), QString("2参数,双击查看"));
}

void TstPropertyEditors::textListParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("mixed separators") << QString::fromUtf8("a; b，c") << QStringList{"a", "b", "c"};
    QTest::newRow("empty part kept") << "a,,b" << QStringList{"a", "", "b"};
    // Blanks alone give an empty list, not a list with one empty text.
    QTest::newRow("blanks only") << "  \n " << QStringList{};
    QTest::newRow("line breaks dropped") << "a,\nb" << QStringList{"a", "b"};
}

void TstPropertyEditors::textListParsing()
{
    QFETCH(QString, text);
    QFETCH(QStringList, texts);
    PropertyData sheet("S");
    fillSheet(sheet);
    Dock d(&sheet);
    QDialog* dialog = d.openDialog("texts");
    QVERIFY(dialog);
    QVERIFY(typeText(dialog, text));
    QVERIFY(clickButton(dialog, "pushButton"));
    QCoreApplication::processEvents();
    QCOMPARE(sheet.GetValue("texts").toStringList(), texts);
}

namespace {

// A two-column typed table: row number, then a real; row 1 has a child row.
QByteArray sampleTable()
{
    // Built afresh on each call; the tests compare the resulting bytes with what the sheet holds,
    // so two calls must give the same bytes.
    GvTreeModel2 table("sections");
    table.note = "note text";
    table.setColumnCount(2);
    table.setHorizontalHeaderLabels({"id", "L"});
    table.colKinds = {2, 4};
    table.colTempData = {0, QString()};
    for (int i = 0; i < 3; ++i)
        table.AddRow();
    // The child hangs below the first cell of row 1, the second row; tableDialogDeleteRow uses it.
    table.childItem(1, 0)->appendRow({new GvTreeItem(QString("child"), 5, 0, true)});
    return table.toByteArray();
}

} // namespace

void TstPropertyEditors::tableDialog()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    sheet.setPropertyValue("table", sampleTable());
    Dock d(&sheet);
    QCOMPARE(d.value("table").data().toString(), QString("..."));

    // Give-up and the window's close button change nothing.
    QDialog* dialog = d.openDialog("table");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("sections"));
    auto* label = dialog->findChild<QLabel*>("label");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("note text"));
    QVERIFY(clickButton(dialog, "pushButton_AddRow"));
    QVERIFY(clickButton(dialog, "pushButton_GiveUP"));
    QCoreApplication::processEvents();
    QCOMPARE(sheet.GetValue("table").toByteArray(), sampleTable());

    dialog = d.openDialog("table");
    QVERIFY(dialog);
    QVERIFY(clickButton(dialog, "pushButton_AddRow"));
    dialog->close();
    QCoreApplication::processEvents();
    QCOMPARE(sheet.GetValue("table").toByteArray(), sampleTable());

    // OK stores the table.
    dialog = d.openDialog("table");
    QVERIFY(dialog);
    QVERIFY(clickButton(dialog, "pushButton_AddRow"));
    QVERIFY(clickButton(dialog, "pushButton_OK"));
    QCoreApplication::processEvents();
    // The stored bytes are read into a fresh table and must show the three sample rows plus the
    // added one.
    GvTreeModel2 stored("");
    QVERIFY(stored.fromByteArray(sheet.GetValue("table").toByteArray()));
    QCOMPARE(stored.rowCount(), 4);
    QCOMPARE(stored.colKinds, (QList<int>{2, 4}));
}

void TstPropertyEditors::tableDialogDeleteRow()
{
    BoxCatcher boxes;
    // The message box takes its title from here, which the check on boxTitles relies on.
    GvGlobal::AppName = "Terravex";
    PropertyData sheet("S");
    fillSheet(sheet);
    sheet.setPropertyValue("table", sampleTable());
    Dock d(&sheet);

    // No current row: a message, nothing removed.
    QDialog* dialog = d.openDialog("table");
    QVERIFY(dialog);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    auto* deleteRow = dialog->findChild<QPushButton*>("pushButton_deleteRow");
    QVERIFY(view && deleteRow);
    // Clears the current cell, because the view may have one when the dialog opens.
    view->setCurrentIndex(QModelIndex());
    deleteRow->click();
    QCOMPARE(boxTexts, QStringList{"需要先选择断面,"});
    QCOMPARE(boxTitles, QStringList{"Terravex"});
    QCOMPARE(view->model()->rowCount(), 3);

    // A current cell in a child row removes its whole top-level row; the
    // rest are numbered from 1.
    view->expandAll();
    // The first child below row 1 of the top level, so the current row number is 0 while the row
    // to delete is 1; going by the child's own number would delete the wrong one.
    const QModelIndex child = view->model()->index(0, 0, view->model()->index(1, 0));
    QVERIFY(child.isValid());
    view->setCurrentIndex(child);
    deleteRow->click();
    QCOMPARE(view->model()->rowCount(), 2);
    // Column 0 holds the row number, which has to be 1 and 2 again after the middle row went.
    QCOMPARE(view->model()->index(0, 0).data().toInt(), 1);
    QCOMPARE(view->model()->index(1, 0).data().toInt(), 2);
    QVERIFY(clickButton(dialog, "pushButton_OK"));
    QCoreApplication::processEvents();

    GvTreeModel2 stored("");
    QVERIFY(stored.fromByteArray(sheet.GetValue("table").toByteArray()));
    QCOMPARE(stored.rowCount(), 2);
    QCOMPARE(stored.childItem(1, 0)->getValue().toInt(), 2);
    QCOMPARE(stored.childItem(0, 0)->rowCount(), 0);   // the row with the child went
}

void TstPropertyEditors::paintShading()
{
    PropertyData sheet("S");
    fillSheet(sheet);
    propertyModel model;
    model.setPropertyData(&sheet);
    model.makeModel();
    // Used without a sheet or a view: painting has to get by with the index and its roles.
    PropertyItemDelegate values;
    PropertyItemDelegate0 names;
    QCOMPARE(values.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(18, 18));
    auto render = [&](QItemDelegate& delegate, const QModelIndex& index) {
        // One cell is painted on white and the pixel at (195, 9) is read: near the right end, at
        // half height, where the background shows and not the text.
        QImage image(200, 18, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 18);
        // Enabled and not selected, so the selection colour does not cover the shading.
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, index);
        return image.pixelColor(195, 9);
    };
    const QStandardItemModel* items = model.getModel();
    // Headers have the darkest grey in both columns, 220; a value that cannot be edited has 243,
    // an entry's name 235.
    QCOMPARE(render(values, items->index(0, 1)), QColor(220, 220, 220));
    QCOMPARE(render(names, items->index(0, 0)), QColor(220, 220, 220));
    QCOMPARE(render(values, rowOf(items, "readonly", 1)), QColor(243, 243, 243));
    QCOMPARE(render(names, rowOf(items, "real", 0)), QColor(235, 235, 235));
}

GV_TEST_CLASS(TstPropertyEditors)

// ---------------------------------------------------------------------------

class TstPropertyDock : public QObject
{
    Q_OBJECT
private slots:
    void showsNothing();
    void followsTheSheet();
    void staysOpen();
};

void TstPropertyDock::showsNothing()
{
    // A dock just built has not been given a sheet and must already have its two columns and
    // headers, since the constructor ends on the empty model.
    PropertyView dock;
    QCOMPARE(dock.windowTitle(), QString("属性"));
    QCOMPARE(dock.treeView()->model()->rowCount(), 0);
    QCOMPARE(dock.treeView()->model()->columnCount(), 2);
    QCOMPARE(dock.treeView()->model()->headerData(1, Qt::Horizontal).toString(), QString("值"));
    QVERIFY(!dock.toggleViewAction()->isEnabled());
}

void TstPropertyDock::followsTheSheet()
{
    PropertyData first("A");
    fillSheet(first);
    // On the heap, because it has to be deleted while the dock is still there.
    auto* second = new PropertyData("B");
    second->addGroup("G");
    second->addProperty("int", 1, PropertyData::IntProperty, true, true, "G", false);

    Dock d(&first);
    QCOMPARE(d.dock.windowTitle(), QString("属性(A)"));
    QCOMPARE(d.dock.shownSheet(), &first);
    // The groups stand open without a click, as DisplayProperty expands the tree.
    QVERIFY(d.view->isExpanded(d.view->model()->index(0, 0)));
    QVERIFY(d.view->isExpanded(d.view->model()->index(1, 0)));

    d.dock.DisplayProperty(second);
    QCOMPARE(d.dock.windowTitle(), QString("属性(B)"));
    QCOMPARE(d.view->model()->rowCount(), 1);
    auto* spin = qobject_cast<QSpinBox*>(d.open("int"));
    QVERIFY(spin);
    auto* line = spin->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText("5");
    commit(spin);
    QCOMPARE(second->GetValue("int").toInt(), 5);
    // Both sheets have an entry "int"; the edit must go to the one now shown.
    QCOMPARE(first.GetValue("int").toInt(), 12);

    // Null before the sheet goes away: the dock keeps no pointer to it.
    d.dock.DisplayProperty(nullptr);
    delete second;
    // Read after the delete: title, shownSheet and the rows must not depend on the sheet that is
    // gone.
    QCOMPARE(d.dock.windowTitle(), QString("属性"));
    QCOMPARE(d.dock.shownSheet(), nullptr);
    QCOMPARE(d.view->model()->rowCount(), 0);
}

void TstPropertyDock::staysOpen()
{
    PropertyView dock("t", nullptr);
    dock.show();
    // close() gives false when the close event is ignored, and the dock stays visible.
    QVERIFY(!dock.close());
    QVERIFY(dock.isVisible());
}

GV_TEST_CLASS(TstPropertyDock)

#include "tst_propertygui.moc"
