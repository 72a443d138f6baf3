/*
 * Shows the values of one ContourSetting as text fields and a list of level texts, and writes them
 * back into the same object. Typed fields reach the setting through updateSetting, which runs when
 * levels are computed and on OK. Computing, inserting and deleting change the setting at once, so
 * closing the dialog another way does not undo them. Row i of levelModel stands for level i of the
 * setting, and each handler that changes one side has to bring the other along. Texts edited in a
 * row stay in the model until OK copies them.
 */
#include "dialogcontoursetting.h"

#include "contoursetting.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringListModel>
#include <QTabWidget>

#include <algorithm>

struct Ui_DialogContourSetting {
    QGridLayout* gridLayout;
    QTabWidget* tabWidget;
    QWidget* tab;
    QGridLayout* gridLayout_2;
    QWidget* tab_2;
    QLineEdit* lineEdit;     // level count
    QLineEdit* lineEdit_3;   // minimum
    QPushButton* pushButton_4;
    QLineEdit* lineEdit_4;   // maximum
    QPushButton* pushButton_5;
    QLineEdit* lineEdit_6;   // significant digits
    QCheckBox* checkBox;     // percent form
    QListView* listView;     // level texts
    QPushButton* pushButton;     // compute the levels
    QPushButton* pushButton_7;   // delete a level
    QPushButton* pushButton_6;   // insert a level
    QLineEdit* lineEdit_5;       // value to insert
    QLineEdit* lineEdit_2;   // smoothness
    QLineEdit* lineEdit_7;   // label interval
    QPushButton* pushButton_2;   // OK

    static QSpacerItem* hSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }
    static QSpacerItem* vSpacer() { return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding); }

    // Passes the parent as the last constructor argument, after the optional caption, which suits
    // Qt constructors of the form (text, parent). The name matters: connectSlotsByName finds the
    // on_..._clicked slots through it.
    template <class W, class... Args>
    static W* make(QWidget* parent, const char* name, Args&&... args)
    {
        auto* w = new W(std::forward<Args>(args)..., parent);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("DialogContourSetting"));
        dialog->resize(481, 468);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));

        tabWidget = make<QTabWidget>(dialog, "tabWidget");
        tab = make<QWidget>(tabWidget, "tab");
        gridLayout_2 = new QGridLayout(tab);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        auto* l1 = make<QLabel>(tab, "label", QStringLiteral("等值线根数"));
        l1->setMinimumWidth(80);
        gridLayout_2->addWidget(l1, 0, 0);
        lineEdit = make<QLineEdit>(tab, "lineEdit");
        lineEdit->setMinimumWidth(100);
        gridLayout_2->addWidget(lineEdit, 0, 1);
        gridLayout_2->addItem(hSpacer(), 0, 2, 1, 2);
        gridLayout_2->addWidget(make<QLabel>(tab, "label_3", QStringLiteral("设定最小值")), 1, 0);
        lineEdit_3 = make<QLineEdit>(tab, "lineEdit_3");
        lineEdit_3->setMinimumWidth(90);
        gridLayout_2->addWidget(lineEdit_3, 1, 1);
        pushButton_4 = make<QPushButton>(tab, "pushButton_4", QStringLiteral("获取"));
        gridLayout_2->addWidget(pushButton_4, 1, 2);
        gridLayout_2->addItem(hSpacer(), 1, 3);
        gridLayout_2->addWidget(make<QLabel>(tab, "label_4", QStringLiteral("设定最大值")), 2, 0);
        lineEdit_4 = make<QLineEdit>(tab, "lineEdit_4");
        gridLayout_2->addWidget(lineEdit_4, 2, 1);
        pushButton_5 = make<QPushButton>(tab, "pushButton_5", QStringLiteral("获取"));
        gridLayout_2->addWidget(pushButton_5, 2, 2);
        gridLayout_2->addItem(hSpacer(), 2, 3);
        gridLayout_2->addWidget(make<QLabel>(tab, "label_6", QStringLiteral("有效数字位数")), 3, 0);
        lineEdit_6 = make<QLineEdit>(tab, "lineEdit_6");
        gridLayout_2->addWidget(lineEdit_6, 3, 1);
        checkBox = make<QCheckBox>(tab, "checkBox", QStringLiteral("% 形式"));
        gridLayout_2->addWidget(checkBox, 3, 2);
        gridLayout_2->addItem(hSpacer(), 3, 3);
        listView = make<QListView>(tab, "listView");
        // The list covers rows 4 to 11 of columns 0 to 2, beside the buttons and spacers of column
        // 3 in rows 4 to 10. A control added to column 3 below row 11 would no longer stand next
        // to it.
        gridLayout_2->addWidget(listView, 4, 0, 8, 3);
        pushButton = make<QPushButton>(tab, "pushButton", QStringLiteral("计算每根等值线数值"));
        gridLayout_2->addWidget(pushButton, 4, 3);
        gridLayout_2->addItem(vSpacer(), 5, 3);
        gridLayout_2->addItem(vSpacer(), 6, 3);
        pushButton_7 = make<QPushButton>(tab, "pushButton_7", QStringLiteral("删除等值线"));
        gridLayout_2->addWidget(pushButton_7, 7, 3);
        gridLayout_2->addItem(vSpacer(), 8, 3);
        pushButton_6 = make<QPushButton>(tab, "pushButton_6", QStringLiteral(" 插入等值线"));
        gridLayout_2->addWidget(pushButton_6, 9, 3);
        lineEdit_5 = make<QLineEdit>(tab, "lineEdit_5", QStringLiteral("0"));
        gridLayout_2->addWidget(lineEdit_5, 10, 3);
        tabWidget->addTab(tab, QStringLiteral("等值线参数"));
        tab_2 = make<QWidget>(tabWidget, "tab_2");
        tab_2->setEnabled(false);
        tabWidget->addTab(tab_2, QStringLiteral("单元集"));
        gridLayout->addWidget(tabWidget, 0, 0, 1, 4);

        gridLayout->addWidget(make<QLabel>(dialog, "label_2", QStringLiteral("光滑度(1-10)")), 1, 0);
        lineEdit_2 = make<QLineEdit>(dialog, "lineEdit_2");
        lineEdit_2->setMinimumWidth(100);
        gridLayout->addWidget(lineEdit_2, 1, 1);
        gridLayout->addItem(hSpacer(), 1, 2);
        gridLayout->addWidget(make<QLabel>(dialog, "label_7", QStringLiteral("数值标签间隔")), 2, 0);
        lineEdit_7 = make<QLineEdit>(dialog, "lineEdit_7");
        gridLayout->addWidget(lineEdit_7, 2, 1);
        gridLayout->addItem(hSpacer(), 2, 2);
        pushButton_2 = make<QPushButton>(dialog, "pushButton_2", QStringLiteral("确定(&O)"));
        pushButton_2->setMinimumSize(120, 35);
        gridLayout->addWidget(pushButton_2, 2, 3);
        gridLayout->addItem(vSpacer(), 3, 2);
        QMetaObject::connectSlotsByName(dialog);
    }
};

DialogContourSetting::DialogContourSetting(ContourSetting* setting, QWidget* parent)
    : QDialog(parent), ui(new Ui_DialogContourSetting), setting(setting)
{
    // 1. Form without its empty second page.
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    ui->setupUi(this);
    // Index 1 is the page added second. removeTab only takes it out of the tab widget without
    // deleting it, so ui->tab_2 still points to a live, disabled widget.
    ui->tabWidget->removeTab(1);
    // 2. Level list.
    levelModel = new QStringListModel(this);
    // The model must be attached before the first row is added, since AddListViewRow checks the
    // view's current index. The view does not own the model; the dialog does, as its parent.
    ui->listView->setModel(levelModel);
    ui->listView->setAlternatingRowColors(true);
    ui->listView->setFont(small);
    // 3. The setting's values.
    ui->lineEdit->setText(QString::number(setting->numofLevel, 10));
    // Six significant digits are shown, so 1234.5678 appears as 1234.57. updateSetting reads the
    // range back from this text, not from the original number.
    ui->lineEdit_3->setText(QString::number(setting->minValue, 'g', 6));
    ui->lineEdit_4->setText(QString::number(setting->maxValue, 'g', 6));
    ui->lineEdit_6->setText(QString::number(setting->numofDigit, 10));
    ui->checkBox->setChecked(setting->inPercent);
    ui->lineEdit_2->setText(QString::number(setting->smoothness, 10));
    ui->lineEdit_7->setText(QString::number(setting->labelSpacing, 10));
    AddListViewRows(setting->getLevelStrings());
}

DialogContourSetting::~DialogContourSetting()
{
    delete ui;
}

// Reads the fields afresh on each call and leaves the level list alone; the callers decide whether
// levels are recomputed from the new range or taken from the rows.
void DialogContourSetting::updateSetting()
{
    // 1-2. Percent form and digits.
    setting->inPercent = ui->checkBox->isChecked();
    // toInt gives 0 for empty text or text that is no integer, and the clamp turns that into 1. A
    // typed 20 becomes 15.
    setting->numofDigit = std::clamp(ui->lineEdit_6->text().toInt(nullptr, 10), minDigits, maxDigits);
    // 3. A range typed the wrong way round is swapped.
    const double a = ui->lineEdit_3->text().toDouble();
    const double b = ui->lineEdit_4->text().toDouble();
    // With 8 typed as minimum and 3 as maximum, a < b is false, so minValue becomes 3 and maxValue
    // 8. The fields themselves keep what was typed.
    setting->minValue = a < b ? a : b;
    setting->maxValue = a < b ? b : a;
    // 4-6. Counts: at least one level, smoothness as the caption says.
    setting->numofLevel = std::max(1, ui->lineEdit->text().toInt(nullptr, 10));
    // An empty field gives 0 and so ends as 1; 25 ends as 10.
    setting->smoothness = std::clamp(ui->lineEdit_2->text().toInt(nullptr, 10), minSmoothness, maxSmoothness);
    setting->labelSpacing = ui->lineEdit_7->text().toInt(nullptr, 10);
}

// Appends at the end: the row count before the insertion is the index of the new row. When the
// view has no current row, as after ClearListView, the first row is made current, so the delete
// button has a target without a click in the list.
void DialogContourSetting::AddListViewRow(QString text)
{
    const int row = levelModel->rowCount();
    levelModel->insertRows(row, 1);
    levelModel->setData(levelModel->index(row), text, Qt::EditRole);
    if (levelModel->rowCount() > 0 && !ui->listView->currentIndex().isValid())
        ui->listView->setCurrentIndex(levelModel->index(0));
}

void DialogContourSetting::AddListViewRows(const QStringList& texts)
{
    for (const QString& text : texts)
        AddListViewRow(text);
}

void DialogContourSetting::ClearListView()
{
    // On an empty list the count is 0 and nothing is removed.
    levelModel->removeRows(0, levelModel->rowCount());
}

// The order counts: makeLevels needs the range and level count that updateSetting has just stored,
// and the rows are refilled only after makeLevelString has run. The whole list is replaced,
// including texts edited in place.
void DialogContourSetting::on_pushButton_clicked()
{
    updateSetting();
    setting->makeLevels();
    setting->makeLevelString();
    ClearListView();
    AddListViewRows(setting->getLevelStrings());
}

void DialogContourSetting::on_pushButton_4_clicked()
{
    // Changes only the text field. The setting gets this minimum with the next updateSetting, so
    // the user can still correct it or compute levels from it.
    ui->lineEdit_3->setText(QString::number(setting->GetMinValuefromStt(), 'g', 6));
}

void DialogContourSetting::on_pushButton_5_clicked()
{
    ui->lineEdit_4->setText(QString::number(setting->GetMaxValuefromStt(), 'g', 6));
}

void DialogContourSetting::on_pushButton_6_clicked()
{
    // The value is an absolute level, also in percent form.
    setting->numofDigit = std::clamp(ui->lineEdit_6->text().toInt(nullptr, 10), minDigits, maxDigits);
    setting->InsertLevel(ui->lineEdit_5->text().toDouble());
    ClearListView();
    AddListViewRows(setting->getLevelStrings());
}

void DialogContourSetting::on_pushButton_7_clicked()
{
    // The row of an invalid index is -1, which covers an empty list or one without a current row.
    // The number is saved first because removing the row moves the current index, and the same
    // number must then address the level in the setting.
    const int row = ui->listView->currentIndex().row();
    if (row < 0)
        return;
    levelModel->removeRows(row, 1);
    setting->removeLevelAt(row);
}

void DialogContourSetting::on_pushButton_2_clicked()
{
    // 1. Typed values; 2. texts as the rows show them (edited in place).
    updateSetting();
    // This copy holds the rows after all insertions, deletions and in-place edits, in level order.
    // It serves twice: as the setting's new texts and as the source of its numbers.
    const QStringList texts = levelModel->stringList();
    setting->setLevelStrings(texts);
    // 3. In plain form the texts are the levels; percent texts are not. A
    // text that is no number (a percent text left from before, a typing
    // slip) keeps the level it stood for rather than turning it into 0.
    if (!setting->inPercent) {
        // Taken before setLevels replaces the list, as the fallback for rows that do not parse.
        const QList<double> old = setting->getLevels();
        QList<double> levels;
        for (int i = 0; i < texts.size(); ++i) {
            bool ok = false;
            const double v = texts.at(i).trimmed().toDouble(&ok);
            // With old levels 1, 2, 3 and rows "1", "2.5", "abc", the result is 1, 2.5, 3.
            // Matching by index works because deletion removes the row and the level together.
            // Where there is no old level at i, value() gives 0.0 instead of reading past the end.
            levels << (ok ? v : old.value(i, 0.0));
        }
        setting->setLevels(levels);
    }
    accept();
}
