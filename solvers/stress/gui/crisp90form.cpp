/*
 * Builds the run window and edits the driver's step table in place through a shared pointer. The
 * constructor creates and names the widgets, has Qt wire the slots by those names, and only then
 * fills the boxes, so the unit slot already runs while the form opens. During a run, control stays
 * inside on_pushButton_solvStart_clicked, and clicks arrive through nested event processing. Two
 * flags keep this in order: running holds back table edits and a second run, closeAfterRun cuts
 * the sequence short and closes the window at its end.
 */
#include "crisp90form.h"

#include "femstates.h"
#include "gvitemdelegate.h"
#include "gvsolvercrisp90.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("Crisp90Form", text);
}

// Returns the widget with its own type, so it can be made, named and stored in one expression. The
// names matter: connectSlotsByName finds the senders by them.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// These strings are data as well as labels: they become cell values in the step table and are
// compared as text, and they do not pass through tr_.
const QString zeroCorrection = QStringLiteral("位移和孔压归零(初始条件)");
const QString oldZeroCorrection = QStringLiteral("不计位移(原始地基)");
const QString noSeepage = QStringLiteral("无渗流");
const QString sameAsAbove = QStringLiteral("同上");

// The order must match the header labels set in the constructor and the cells that
// on_pushButton_AddStep_clicked appends.
enum Column { ColName = 0, ColIncrements = 1, ColDuration = 2, ColCorrection = 3, ColSeepage = 4 };

} // namespace

// The widgets of the form, made and owned by it.
struct Crisp90FormUi
{
    // The pointers are null until buildForm runs. The widgets are children of the form and Qt
    // deletes them with it; destroying this struct frees only the pointers.
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit_2 = nullptr;
    QComboBox* comboBox_TimeUnit = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBox = nullptr;
    QPushButton* pushButton_AddStep = nullptr;
    QTreeView* treeView = nullptr;
    QPushButton* pushButton_remove1row = nullptr;
    QPushButton* pushButton_4 = nullptr;
    QCheckBox* checkBox = nullptr;
    QPushButton* pushButton_solvStart = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;
};

// buildForm must come first, as the later lines use its widgets. Without a driver or a table the
// form still opens, with an empty view, and the table commands return at once.
Crisp90Form::Crisp90Form(GvSolverCrisp90* solver, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Crisp90FormUi>()), driver(solver)
{
    buildForm();
    corrections << QStringLiteral("不修正") << zeroCorrection << QStringLiteral("填筑(表面竖向位移为0)");
    ui->comboBox->addItems(corrections);
    ui->comboBox->setCurrentIndex(0);

    steps = driver ? driver->getJob() : nullptr;
    // The two fixed choices come before the names the driver knows, so a new row can always be
    // given one of them.
    seepStates << noSeepage << sameAsAbove;
    if (driver && driver->getSeepStts())
        seepStates << driver->getSeepStts()->getSteteNames();
    if (steps) {
        steps->setColumnCount(5);
        steps->setHorizontalHeaderLabels({QStringLiteral("Id_Time"), QStringLiteral("增量步"),
                                          QStringLiteral("历时"), QStringLiteral("位移修正"),
                                          QStringLiteral("渗流状态")});
        // Rows already in the table get the current list of seepage states to choose from; a row
        // without that cell is skipped.
        for (int r = 0; r < steps->rowCount(); ++r)
            if (GvTreeItem* cell = steps->childItem(r, ColSeepage))
                cell->setValue(seepStates, GvTreeItem::ChoiceRole);
        // Connected after the loop above, so refreshing the choices does not call the slot, and
        // before the unit box is filled, so the conversions made on opening rename the rows.
        connect(steps, &QStandardItemModel::itemChanged, this, &Crisp90Form::slot_itemChanged);
    }
    ui->lineEdit->setText(QStringLiteral("5"));
    prepareTable();
    ui->checkBox->setChecked(steps && steps->xdata[0].toInt() != 0);

    // The first item makes hours current and turns days into hours; days
    // selected afterwards turn them back, so every row ends in row 0's unit.
    const GvTreeItem* first = steps ? steps->childItem(0, ColDuration) : nullptr;
    // Read before the first addItem, which already converts the cells to hours. An empty table has
    // no first cell and opens in days.
    const bool hours = first && first->getValue().toString().contains(QLatin1Char('h'));
    ui->comboBox_TimeUnit->addItem(tr_("小时(h)"));
    ui->comboBox_TimeUnit->addItem(tr_("天(d)"));
    ui->comboBox_TimeUnit->setCurrentIndex(hours ? 0 : 1);
}

// Defined here, where Crisp90FormUi is complete, because the unique_ptr needs the full type to
// delete it.
Crisp90Form::~Crisp90Form() = default;

// The form is the context of the message connection, so that ends with the form. The returned
// pointer dangles once the window has been closed and deleted.
Crisp90Form* Crisp90Form::showFor(GvSolverCrisp90* driver)
{
    auto* form = new Crisp90Form(driver, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (driver)
        connect(driver, &GvSolverCrisp90::outmsg, form, &Crisp90Form::AddMsg);
    form->setWindowModality(Qt::ApplicationModal);
    form->showNormal();
    return form;
}

// The grid has 13 columns: the table and the message box span them all, while the head line and
// the button line divide them up.
void Crisp90Form::buildForm()
{
    setObjectName(QStringLiteral("Crisp90Form"));
    resize(969, 579);
    setWindowTitle(tr_("应力变形计算"));
    Crisp90FormUi& u = *ui;
    u.gridLayout = named(new QGridLayout(this), "gridLayout");

    u.label = named(new QLabel(tr_("增量步="), this), "label");
    u.lineEdit = named(new QLineEdit(this), "lineEdit");
    u.label_3 = named(new QLabel(tr_("  历时(用于固结计算)="), this), "label_3");
    u.lineEdit_2 = named(new QLineEdit(QStringLiteral("30"), this), "lineEdit_2");
    u.comboBox_TimeUnit = named(new QComboBox(this), "comboBox_TimeUnit");
    u.label_2 = named(new QLabel(tr_(" 位移修正："), this), "label_2");
    u.comboBox = named(new QComboBox(this), "comboBox");
    u.comboBox->setMinimumWidth(200);
    u.pushButton_AddStep = named(new QPushButton(tr_("添加加载步"), this), "pushButton_AddStep");
    u.pushButton_AddStep->setMinimumWidth(80);
    u.gridLayout->addWidget(u.label, 0, 1);
    u.gridLayout->addWidget(u.lineEdit, 0, 2);
    u.gridLayout->addWidget(u.label_3, 0, 3);
    u.gridLayout->addWidget(u.lineEdit_2, 0, 4);
    u.gridLayout->addWidget(u.comboBox_TimeUnit, 0, 5);
    u.gridLayout->addWidget(u.label_2, 0, 6);
    u.gridLayout->addWidget(u.comboBox, 0, 7, 1, 4);
    u.gridLayout->addWidget(u.pushButton_AddStep, 0, 11, 1, 2);

    u.treeView = named(new QTreeView(this), "treeView");
    u.treeView->setMinimumHeight(250);
    u.treeView->setMaximumHeight(290);
    u.gridLayout->addWidget(u.treeView, 1, 0, 1, 13);

    u.pushButton_remove1row = named(new QPushButton(tr_("删除"), this), "pushButton_remove1row");
    u.pushButton_4 = named(new QPushButton(tr_("清空"), this), "pushButton_4");
    u.checkBox = named(new QCheckBox(tr_("固结计算(比奥)"), this), "checkBox");
    u.pushButton_solvStart = named(new QPushButton(tr_("求解"), this), "pushButton_solvStart");
    u.pushButton_solvStart->setMinimumWidth(120);
    u.pushButton_2 = named(new QPushButton(tr_("退出"), this), "pushButton_2");
    u.pushButton_2->setMinimumWidth(120);
    u.gridLayout->addWidget(u.pushButton_remove1row, 2, 0, 1, 2);
    u.gridLayout->addWidget(u.pushButton_4, 2, 2);
    u.gridLayout->addItem(new QSpacerItem(405, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3, 1, 6);
    u.gridLayout->addWidget(u.checkBox, 2, 9);
    u.gridLayout->addWidget(u.pushButton_solvStart, 2, 10, 1, 2);
    u.gridLayout->addWidget(u.pushButton_2, 2, 12);

    u.plainTextEdit = named(new QPlainTextEdit(this), "plainTextEdit");
    u.plainTextEdit->setReadOnly(true);
    QPalette p = u.plainTextEdit->palette();
    p.setColor(QPalette::Base, QColor(24, 32, 40));
    p.setColor(QPalette::Text, QColor(200, 230, 200));
    u.plainTextEdit->setPalette(p);
    u.gridLayout->addWidget(u.plainTextEdit, 4, 0, 1, 13);

    // Must follow the naming of the widgets, since it matches each object name with a slot called
    // on_name_signal. Renaming a widget or a slot alone breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void Crisp90Form::prepareTable()
{
    QTreeView* view = ui->treeView;
    delegate = new GvItemDelegate(view);
    view->setItemDelegate(delegate);
    QFont f = view->font();
    f.setPointSize(10);
    view->setFont(f);
    view->setAlternatingRowColors(true);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(steps);
    view->collapseAll();
    view->header()->setSectionsMovable(false);
    const int widths[6] = {200, 90, 90, 200, 200, 150};
    for (int c = 0; c < 6; ++c)
        view->setColumnWidth(c, widths[c]);
}

// Handling events here repaints the window and also delivers waiting clicks, so other slots of the
// form can run before this call returns. Callers must have their flags set beforehand.
void Crisp90Form::AddMsg(QString text)
{
    if (text.isEmpty())
        return;
    ui->plainTextEdit->appendPlainText(text.trimmed());
    ui->plainTextEdit->repaint();
    QCoreApplication::processEvents();
}

// Disabling stops the user's input, while the slots that add, remove or solve also test running
// for direct calls. The unit slot has no such test, so its box has to be disabled here.
void Crisp90Form::setCommandsEnabled(bool enabled)
{
    // 退出 stays: it stops a run.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->pushButton_solvStart, ui->pushButton_AddStep, ui->pushButton_4, ui->pushButton_remove1row,
             ui->comboBox_TimeUnit, ui->checkBox, ui->treeView})
        w->setEnabled(enabled);
}

void Crisp90Form::on_pushButton_solvStart_clicked()
{
    if (running || !driver || !steps)
        return;
    // 1.-2. A fresh message window; nothing to run without steps.
    ui->plainTextEdit->clear();
    if (steps->rowCount() == 0) {
        AddMsg(tr_("没有加载步！"));
        return;
    }
    // 3. The option is kept in the step table.
    steps->xdata[0] = int(ui->checkBox->checkState());
    // The table holds the check state as a number, 2 for checked and 0 for unchecked; the
    // constructor takes any value but 0 as checked.
    const bool consolidation = ui->checkBox->isChecked();

    // 4.-6. Write, run, read back; the commands wait for the end, and a
    //       stop asked for meanwhile ends the sequence where it stands.
    running = true;
    closeAfterRun = false;
    setCommandsEnabled(false);
    // A result of 0 lets the run go on. closeAfterRun is tested again after each stage because a
    // stop can arrive while the stage is handling events.
    if (driver->writeCrispDataFile(consolidation) == 0 && !closeAfterRun) {
        driver->start();
        if (driver->ok && !closeAfterRun) {
            driver->readP3O(consolidation);
            driver->removeFile();
        }
    }
    running = false;
    setCommandsEnabled(true);
    // running must be false by now: otherwise closeEvent would refuse the close and stopAndClose
    // would return at its closeAfterRun test, leaving the window open.
    if (closeAfterRun)
        close();
}

void Crisp90Form::on_pushButton_2_clicked()
{
    stopAndClose();
}

void Crisp90Form::stopAndClose()
{
    if (!running) {
        close();
        return;
    }
    if (closeAfterRun)
        return;
    // Set before AddMsg, which handles events: a second click on 退出 then finds the flag and
    // returns instead of cancelling again.
    closeAfterRun = true;
    AddMsg(tr_("正在停止计算..."));
    driver->cancel();
}

void Crisp90Form::on_pushButton_AddStep_clicked()
{
    if (running || !steps)
        return;
    // 1. Increments, duration and correction from the head line; a step
    // that zeroes displacements takes no time.
    const int increments = ui->lineEdit->text().toInt();
    // Text that is not a number gives 0, here and for the increments.
    double duration = ui->lineEdit_2->text().toDouble();
    const QString correction = ui->comboBox->currentText();
    if (correction == zeroCorrection || correction == oldZeroCorrection)
        duration = 0;
    // 2. The duration in the chosen unit.
    const QString unit = ui->comboBox_TimeUnit->currentIndex() == 0 ? QStringLiteral("h") : QStringLiteral("d");
    const QString durationText = QStringLiteral("%1%2").arg(QString::number(duration), unit);
    // 3.-4. The row, then every row's name.
    const int row = steps->rowCount();
    // The first cell holds the bare row number until renameSteps writes the name. The first row
    // gets 无渗流 because it has no step above for 同上 to refer to.
    QList<QStandardItem*> cells;
    cells << new GvTreeItem(row, CellKind::WholeNumber, QVariant(), false)
          << new GvTreeItem(increments, CellKind::WholeNumber, QVariant(), true)
          << new GvTreeItem(durationText, CellKind::Text, QVariant(), true)
          << new GvTreeItem(correction, CellKind::Choice, corrections, true)
          << new GvTreeItem(row > 0 ? sameAsAbove : noSeepage, CellKind::Choice, seepStates, true);
    steps->appendRow(cells);
    // Called directly because appending a row does not emit itemChanged; removing one does not
    // either.
    renameSteps();
}

void Crisp90Form::on_pushButton_4_clicked()
{
    if (running || !steps)
        return;
    // Removing the rows keeps the columns and their headers, which clearing the model would drop.
    steps->removeRows(0, steps->rowCount());
}

void Crisp90Form::on_pushButton_remove1row_clicked()
{
    if (running || !steps)
        return;
    const QModelIndex current = ui->treeView->currentIndex();
    if (!current.isValid())
        return;
    steps->removeRow(current.row());
    renameSteps();
}

// Rewrites each duration whose unit letter differs from the chosen unit and leaves the others
// alone, so mixed tables end up uniform. With index 1, 48h becomes 48 / 24 = 2d and 12h becomes
// 0.5d; with index 0, 2d becomes 48h. Numbers are written with six significant digits, so 10h
// reads 0.416667d.
void Crisp90Form::on_comboBox_TimeUnit_currentIndexChanged(int index)
{
    if (!steps)
        return;
    for (int r = 0; r < steps->rowCount(); ++r) {
        GvTreeItem* cell = steps->childItem(r, ColDuration);
        if (!cell)
            continue;
        QString text = cell->getValue().toString();
        if (index == 1 && (text.contains(QLatin1Char('h')) || text.contains(QLatin1Char('H')))) {
            text.remove(QLatin1Char('h')).remove(QLatin1Char('H'));
            cell->setValue(QStringLiteral("%1d").arg(QString::number(text.toDouble() / 24)));
        } else if (index == 0 && (text.contains(QLatin1Char('d')) || text.contains(QLatin1Char('D')))) {
            text.remove(QLatin1Char('d')).remove(QLatin1Char('D'));
            cell->setValue(QStringLiteral("%1h").arg(QString::number(text.toDouble() * 24)));
        }
    }
}

// Only durations matter, since the names sum them. Names are written to column 0, so reacting to
// that column as well could make renaming call itself.
void Crisp90Form::slot_itemChanged(QStandardItem* item)
{
    if (item && item->column() == ColDuration)
        renameSteps();
}

// Names carry the time summed up to their step, so one change affects all later rows: durations of
// 10d, 0d and 2.5d name the third row step=2,Time=12.5d.
void Crisp90Form::renameSteps()
{
    if (steps)
        GvSolverCrisp90::step_setNames(steps);
}

void Crisp90Form::closeEvent(QCloseEvent* event)
{
    // The run refers to the form's messages and to the step table: it is
    // stopped, and the window closes when it has come back.
    if (running) {
        event->ignore();
        // Does not come back here while the run lasts, because stopAndClose calls close() only
        // when running is false.
        stopAndClose();
        return;
    }
    QWidget::closeEvent(event);
}
