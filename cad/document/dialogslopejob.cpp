/*
 * Builds a dialog that edits an ordered list of job records, each a PropertyData whose entries are
 * looked up by caption. The combo boxes above the table describe the next job, and adding it turns
 * their current texts into a record. Table row r shows jobs.at(r), so handlers change the list
 * first and then let loadJobs rebuild the table. Writing a cell, by code or by the user, runs the
 * cell handler, which puts editable values back into the record. A caller fills the choices with
 * setJobItems, passes records in through SetJobs and collects them with getJobs.
 */
#include "dialogslopejob.h"

#include "gvmsg.h"
#include "propertydata.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>

#include <cmath>

namespace {

// These values index the table columns, the jobCaptions list and the widths in setJobItems alike.
// A new column must take the same position in all three, or values land under the wrong heading.
enum Column {
    ColName = 0,
    ColCase = 1,
    ColStrength = 2,
    ColPorePressure = 3,
    ColSeepBefore = 4,
    ColSeep = 5,
    ColMethod = 6,
    ColSeismic = 7,
    ColLeft = 8,
    ColRight = 9,
    ColRain = 10,
    ColumnCount = 11
};

// These texts are combo entries and also the values stored in job records, and applyEnabling
// compares against some of them. Rewording one changes what new records contain, while existing
// records keep the former text.
const QString caseDrawdown = QStringLiteral("水位降落期");
const QString effectiveStress = QStringLiteral("有效应力法");
const QString totalStress = QStringLiteral("总应力法");
const QString poreFromCoefficients = QStringLiteral("根据孔压系数估算");
const QString noSeepage = QStringLiteral("无渗流");
const QString noRain = QStringLiteral("无降雨");
const QString phreaticPrefix = QStringLiteral("(浸润线)");

bool isFiniteNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

// A typed seismic acceleration: 0 for a text that is no finite number.
double accelerationOf(const QString& text)
{
    return isFiniteNumber(text) ? text.toDouble() : 0.0;
}

// Entries made here are both editable and visible, the two flags after the type.
void addEntry(PropertyData* job, const QString& name, const QVariant& value,
              PropertyData::PropertyType type)
{
    job->addProperty(name, value, type, true, true, QString(), true);
}

// The object name matters beyond lookup: on_comboBox_GK_currentIndexChanged is connected only
// because a child is named "comboBox_GK".
QComboBox* newCombo(QWidget* parent, const char* name, int minWidth)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(minWidth);
    return box;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The widgets must exist and be named before connectSlotsByName runs, because it searches the
// present children for names matching the on_... slots.
DialogSlopeJob::DialogSlopeJob(QWidget* parent) : QDialog(parent)
{
    setupForm();
    QMetaObject::connectSlotsByName(this);
    resize(1180, 500);
    setFocus();
}

DialogSlopeJob::~DialogSlopeJob()
{
    dropJobs();
}

// The list is built on the first call and lives until the program ends, so callers may hold
// references to it or to its elements.
const QStringList& DialogSlopeJob::jobCaptions()
{
    static const QStringList captions = {
        QStringLiteral("任务名称"),   QStringLiteral("工况"),       QStringLiteral("有效/总应力"),
        QStringLiteral("超孔隙压力"), QStringLiteral("渗流(降前)"), QStringLiteral("渗流"),
        QStringLiteral("解法"),       QStringLiteral("地震加速度(g)"), QStringLiteral("向左滑动"),
        QStringLiteral("向右滑动"),   QStringLiteral("降雨浸润线")};
    return captions;
}

// Widgets get the dialog as parent, so Qt deletes them with it. The combo boxes stay empty and the
// table has no columns until setJobItems runs.
void DialogSlopeJob::setupForm()
{
    setObjectName(QStringLiteral("DialogSlopeJob"));
    resize(1051, 466);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Dialog"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    grid->addWidget(newLabel(this, "label", QStringLiteral("工况")), 0, 0);
    grid->addWidget(newLabel(this, "label_2", QStringLiteral("有效应力/总应力")), 0, 1);
    label_u = newLabel(this, "label_u", QStringLiteral("超孔隙压力"));
    grid->addWidget(label_u, 0, 2);
    label_3 = newLabel(this, "label_3", QStringLiteral("浸润线(降前)"));
    grid->addWidget(label_3, 0, 3);
    grid->addWidget(newLabel(this, "label_6", QStringLiteral("浸润线")), 0, 5);
    grid->addWidget(newLabel(this, "label_4", QStringLiteral("解法")), 0, 8);
    grid->addWidget(newLabel(this, "label_5", QStringLiteral("地震加速度(g)")), 0, 9);
    grid->addWidget(newLabel(this, "label_7", QStringLiteral("降雨浸润线")), 0, 10);

    comboBox_GK = newCombo(this, "comboBox_GK", 100);
    comboBox_Drain = newCombo(this, "comboBox_Drain", 100);
    comboBox_u = newCombo(this, "comboBox_u", 90);
    comboBox_JQLine = newCombo(this, "comboBox_JQLine", 120);
    comboBox_4 = newCombo(this, "comboBox_4", 120);
    comboBox_5 = newCombo(this, "comboBox_5", 120);
    comboBoxRain = newCombo(this, "comboBoxRain", 0);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setMaximumWidth(100);
    // The hints steer on-screen keyboards but reject nothing, so accelerationOf checks the text
    // when a job is added.
    lineEdit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly);
    grid->addWidget(comboBox_GK, 2, 0);
    grid->addWidget(comboBox_Drain, 2, 1);
    grid->addWidget(comboBox_u, 2, 2);
    grid->addWidget(comboBox_JQLine, 2, 3);
    grid->addWidget(comboBox_4, 2, 5, 1, 2);
    grid->addWidget(comboBox_5, 2, 8);
    grid->addWidget(lineEdit, 2, 9);
    grid->addWidget(comboBoxRain, 2, 10);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 11);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 11);

    grid->addItem(new QSpacerItem(415, 22, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 0, 1, 10);
    QPushButton* add = newButton(this, "pushButton_addJob", QStringLiteral("添加到任务列表"));
    add->setMinimumWidth(120);
    grid->addWidget(add, 4, 10);

    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    // Selecting a cell selects its row, which lets the handlers test just the name cell to learn
    // whether a row is selected.
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(tableWidget, 5, 0, 1, 12);

    pushButton_deleteJob = newButton(this, "pushButton_deleteJob", QStringLiteral("删除任务"));
    grid->addWidget(pushButton_deleteJob, 6, 0);
    grid->addWidget(newButton(this, "pushButton_jobup", QStringLiteral("任务提前")), 6, 1);
    QPushButton* down = newButton(this, "pushButton_jobdown", QStringLiteral("任务后移"));
    down->setAutoDefault(true);
    grid->addWidget(down, 6, 3);
    grid->addWidget(newButton(this, "pushButton_cancel", QStringLiteral("取消")), 6, 8);
    grid->addWidget(newButton(this, "pushButton_OK", QStringLiteral("确定")), 6, 9);
}

// --- choices ----------------------------------------------------------------

void DialogSlopeJob::setJobItems(QStringList waterLines, QStringList seepageStates,
                                 QStringList rainLines, QStringList stressStates)
{
    // The seepage states are not offered: the choices list drawn lines only.
    Q_UNUSED(seepageStates);
    comboBox_GK->addItems({QStringLiteral("施工期"), QStringLiteral("正常运行期"), caseDrawdown});
    // With this default case applyEnabling leaves both the pore pressure and the before-drawdown
    // choices disabled.
    comboBox_GK->setCurrentText(QStringLiteral("正常运行期"));
    comboBox_Drain->addItems({effectiveStress, totalStress});
    // Both seepage boxes share this list. A water line named "L1" is offered, and later stored in
    // the job, as "(浸润线)L1"; rain lines get no prefix.
    QStringList lines{noSeepage};
    for (const QString& name : std::as_const(waterLines))
        lines << phreaticPrefix + name;
    comboBox_JQLine->addItems(lines);
    comboBox_4->addItems(lines);
    comboBoxRain->addItem(noRain);
    comboBoxRain->addItems(rainLines);
    comboBox_5->addItems({QStringLiteral("瑞典法"), QStringLiteral("毕肖普法"),
                          QStringLiteral("摩根斯顿法"), QStringLiteral("瑞典法(容重替代)")});
    comboBox_5->setCurrentText(QStringLiteral("毕肖普法"));

    tableWidget->setColumnCount(ColumnCount);
    // The array is sized by ColumnCount, so a width left out would silently become 0.
    const int widths[ColumnCount] = {60, 100, 100, 110, 120, 80, 100, 80, 80, 100, 100};
    for (int c = 0; c < ColumnCount; ++c)
        tableWidget->setColumnWidth(c, widths[c]);
    tableWidget->setHorizontalHeaderLabels(jobCaptions());

    // This entry must stay at index 0, which applyEnabling reads as "estimate from coefficients".
    // Filling the box moves its index from -1 to 0 and so runs applyEnabling once more, now with
    // all three deciding boxes filled.
    comboBox_u->addItem(poreFromCoefficients);
    comboBox_u->addItems(stressStates);
}

// Recomputes both dependent fields from the current selections, so the order in which the boxes
// change does not matter. Disabling keeps a box's selection; adding a job then stores an empty
// text for it.
void DialogSlopeJob::applyEnabling()
{
    const QString gk = comboBox_GK->currentText();
    const QString drain = comboBox_Drain->currentText();
    const bool coefficients = comboBox_u->currentIndex() == 0;
    // A before-drawdown line applies to the drawdown case with total stress, or with effective
    // stress while pore pressure comes from coefficients. Choosing drawdown, effective stress and
    // a stress state at index 1 therefore disables it, while comboBox_u stays enabled.
    const bool beforeDrawdown = gk == caseDrawdown
                                && (drain == totalStress || (drain == effectiveStress && coefficients));
    comboBox_JQLine->setEnabled(beforeDrawdown);
    label_3->setEnabled(beforeDrawdown);
    const bool pore = drain == effectiveStress
                      && (gk == caseDrawdown || gk == QStringLiteral("施工期"));
    comboBox_u->setEnabled(pore);
    label_u->setEnabled(pore);
}

void DialogSlopeJob::on_comboBox_GK_currentIndexChanged(int)
{
    applyEnabling();
}

void DialogSlopeJob::on_comboBox_Drain_currentIndexChanged(int)
{
    applyEnabling();
}

void DialogSlopeJob::on_comboBox_u_currentIndexChanged(int)
{
    applyEnabling();
}

// --- the list -------------------------------------------------------------------

void DialogSlopeJob::upgradeJob(PropertyData* job)
{
    if (!job)
        return;
    // 1. What older files lack.
    if (!job->hasPropertyName(QStringLiteral("向左滑动"))) {
        // A missing left entry is taken to mean that both are missing. They default to true, as in
        // a job added through the form.
        addEntry(job, QStringLiteral("向左滑动"), true, PropertyData::CheckProperty);
        addEntry(job, QStringLiteral("向右滑动"), true, PropertyData::CheckProperty);
    }
    if (!job->hasPropertyName(QStringLiteral("降雨浸润线")))
        addEntry(job, QStringLiteral("降雨浸润线"), noRain, PropertyData::TextProperty);
    if (!job->hasPropertyName(QStringLiteral("超孔隙压力")))
        addEntry(job, QStringLiteral("超孔隙压力"), poreFromCoefficients, PropertyData::TextProperty);

    // 2. Record order: the captions first, any other entry after them.
    struct Entry {
        QString name;
        QVariant value;
        int type;
        bool editable;
        bool visible;
        bool group;
    };
    // Copies of the entries are collected before the record is touched, because clear() below
    // discards the originals.
    QList<Entry> ordered, others;
    for (const QString& caption : jobCaptions()) {
        const int i = job->varIndex(caption);
        // A caption the record still lacks is passed over, so ordered can be shorter than
        // jobCaptions.
        if (i >= 0)
            ordered.append({caption, job->GetValuebyIndex(i), job->getPropertyType(i),
                            job->isEditable(i), job->isVisible(i), false});
    }
    for (int i = 0; i < job->count(); ++i) {
        if (!jobCaptions().contains(job->GetName(i)))
            others.append({job->GetName(i), job->GetValuebyIndex(i), job->getPropertyType(i),
                           job->isEditable(i), job->isVisible(i), job->isGroupName(i)});
    }
    // Comparing the leading entries is enough, since whatever follows them is in others. A record
    // that just received 超孔隙压力 at its end fails here: that caption belongs at position 3, so the
    // record is rebuilt.
    bool inOrder = true;
    for (int i = 0; i < ordered.size() && inOrder; ++i)
        inOrder = job->GetName(i) == ordered.at(i).name;
    if (inOrder)
        return;
    job->clear();
    for (const Entry& e : std::as_const(ordered) + std::as_const(others)) {
        if (e.group)
            job->addGroup(e.name);
        else
            job->addProperty(e.name, e.value, PropertyData::PropertyType(e.type), e.editable,
                             e.visible, QString(), false);
    }
}

// Deletes just the jobs still parented to the dialog. A job that a caller has given another parent
// is dropped from the list but left alive. Every pointer in jobs must still be valid here, because
// its parent is read.
void DialogSlopeJob::dropJobs()
{
    for (PropertyData* job : std::as_const(jobs)) {
        if (job->parent() == this)
            delete job;
    }
    jobs.clear();
}

// Replaces the whole list with records the dialog creates and owns; the given ones are neither
// changed nor deleted. They must not be this dialog's own jobs from getJobs, because dropJobs
// deletes those before the copying starts.
void DialogSlopeJob::SetJobs(QList<PropertyData*> given)
{
    dropJobs();
    for (const PropertyData* job : std::as_const(given)) {
        auto* copy = new PropertyData(job);
        copy->setParent(this);
        upgradeJob(copy);
        jobs.append(copy);
    }
    loadJobs();
}

// Returns the working records themselves, not copies. They die with the dialog unless the caller
// gives them another parent.
QList<PropertyData*> DialogSlopeJob::getJobs()
{
    return jobs;
}

// Entries are added in caption order, so the new record needs no pass through upgradeJob.
void DialogSlopeJob::on_pushButton_addJob_clicked()
{
    const QString gk = comboBox_GK->currentText();
    auto* job = new PropertyData(QStringLiteral(""));
    job->setParent(this);
    const QStringList& c = jobCaptions();
    // The number comes from the list size: with two jobs present the new one is "job3". After
    // deletions such a name can already be in use; the OK handler checks for repeats.
    addEntry(job, c[ColName], QStringLiteral("job%1").arg(jobs.size() + 1), PropertyData::TextProperty);
    addEntry(job, c[ColCase], gk, PropertyData::TextProperty);
    addEntry(job, c[ColStrength], comboBox_Drain->currentText(), PropertyData::TextProperty);
    // A disabled choice does not apply to this combination, so an empty text is stored instead of
    // its leftover selection.
    addEntry(job, c[ColPorePressure], comboBox_u->isEnabled() ? comboBox_u->currentText() : QString(),
             PropertyData::TextProperty);
    addEntry(job, c[ColSeepBefore],
             gk == caseDrawdown && comboBox_JQLine->isEnabled() ? comboBox_JQLine->currentText() : QString(),
             PropertyData::TextProperty);
    addEntry(job, c[ColSeep], comboBox_4->currentText(), PropertyData::TextProperty);
    addEntry(job, c[ColMethod], comboBox_5->currentText(), PropertyData::TextProperty);
    addEntry(job, c[ColSeismic], accelerationOf(lineEdit->text()), PropertyData::RealProperty);
    addEntry(job, c[ColLeft], true, PropertyData::CheckProperty);
    addEntry(job, c[ColRight], true, PropertyData::CheckProperty);
    addEntry(job, c[ColRain], comboBoxRain->currentText(), PropertyData::TextProperty);
    jobs.append(job);
    loadJobs();
}

// Cells show and take values by caption, so that a record of another
// order still fills its own columns.
void DialogSlopeJob::loadJobs()
{
    // Clearing discards the old cells and the selection with them, so callers that need a selected
    // row must select it again afterwards.
    tableWidget->clearContents();
    tableWidget->setRowCount(int(jobs.size()));
    const QStringList& captions = jobCaptions();
    for (int r = 0; r < jobs.size(); ++r) {
        const PropertyData* job = jobs.at(r);
        for (int c = 0; c < ColumnCount; ++c) {
            // A missing entry yields an empty string, which shows as a blank cell or, in the two
            // direction columns, as unchecked.
            const QVariant value = job->GetValue(captions.at(c), QString());
            // The cell is fully prepared before it enters the table, so the change handler sees
            // its final text and check state. Loading thus also tidies names and replaces a
            // non-numeric acceleration with "0" in the record.
            auto* cell = new QTableWidgetItem;
            if (c == ColLeft || c == ColRight) {
                // Without the selectable flag these cells react to a click on the check mark only.
                cell->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                cell->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
            } else {
                cell->setText(value.toString());
                if (c == ColName || c == ColSeismic) {
                    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
                } else {
                    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                    cell->setBackground(QColor(245, 245, 240));
                }
            }
            // Every cell written passes through the cell-edit rule.
            tableWidget->setItem(r, c, cell);
        }
    }
}

// Runs for user edits and for each cell loadJobs writes, so jobs must already match the rows being
// filled.
void DialogSlopeJob::on_tableWidget_cellChanged(int row, int column)
{
    if (row < 0 || row >= jobs.size() || column < 0 || column >= ColumnCount)
        return;
    QTableWidgetItem* cell = tableWidget->item(row, column);
    if (!cell)
        return;
    PropertyData* job = jobs.at(row);
    const QString& caption = jobCaptions().at(column);
    switch (column) {
    case ColName:
        // simplified() trims the ends and collapses inner whitespace, so " a  b " is stored as "a
        // b" and the duplicate check compares tidied names.
        job->updatePropertyValue(caption, cell->text().simplified());
        break;
    case ColSeismic: {
        QString text = cell->text().simplified();
        if (!isFiniteNumber(text)) {
            text = QStringLiteral("0");
            // Blocking the table's signals keeps this correction from calling the handler again.
            // The view still repaints, because the model is a separate object.
            const QSignalBlocker block(tableWidget);
            cell->setText(text);
        }
        job->updatePropertyValue(caption, text);
        break;
    }
    case ColLeft:
    case ColRight:
        job->updatePropertyValue(caption, cell->checkState() == Qt::Checked);
        break;
    default:
        break;
    }
}

void DialogSlopeJob::on_tableWidget_cellDoubleClicked(int, int) {}

// Searches rows from..to, both included, and returns the first selected one, or -1. With upwards
// set the search starts at the high end: if rows 1 and 3 are selected it returns 3, otherwise 1.
// An empty range, where to is below from, skips the loop.
int DialogSlopeJob::selectedRow(int from, int to, bool upwards) const
{
    for (int i = 0; i <= to - from; ++i) {
        const int r = upwards ? to - i : from + i;
        const QTableWidgetItem* name = tableWidget->item(r, ColName);
        if (name && name->isSelected())
            return r;
    }
    return -1;
}

void DialogSlopeJob::swapJobs(int a, int b)
{
    jobs.swapItemsAt(a, b);
}

void DialogSlopeJob::on_pushButton_deleteJob_clicked()
{
    // Going from the bottom up keeps the remaining table rows aligned with jobs while entries are
    // taken out. With rows 1 and 3 selected, taking 3 leaves index 1 unchanged.
    for (int r = int(jobs.size()) - 1; r >= 0; --r) {
        const QTableWidgetItem* name = tableWidget->item(r, ColName);
        if (name && name->isSelected()) {
            PropertyData* job = jobs.takeAt(r);
            if (job->parent() == this)
                delete job;
        }
    }
    loadJobs();
    pushButton_deleteJob->setFocus();
}

void DialogSlopeJob::on_pushButton_jobup_clicked()
{
    // The range starts at 1 because the top job has nowhere to go; with fewer than two jobs it is
    // empty. One job moves per click, even if several rows are selected.
    const int r = selectedRow(1, int(jobs.size()) - 1, true);
    if (r < 0)
        return;
    swapJobs(r, r - 1);
    loadJobs();
    // Selecting the job at its new row lets repeated clicks keep moving the same one.
    tableWidget->selectRow(r - 1);
}

void DialogSlopeJob::on_pushButton_jobdown_clicked()
{
    // The range ends at the second-last row, since the last job cannot move down, and the topmost
    // selected job is the one moved.
    const int r = selectedRow(0, int(jobs.size()) - 2, false);
    if (r < 0)
        return;
    swapJobs(r, r + 1);
    loadJobs();
    tableWidget->selectRow(r + 1);
}

// Accepts only when all job names differ, which an empty list satisfies. Names "a", "b", "a" stop
// at the pair 0 and 2, show the repeated name and leave the dialog open. The comparison is
// case-sensitive, and two empty names count as a repeat.
void DialogSlopeJob::on_pushButton_OK_clicked()
{
    const QString& caption = jobCaptions().at(ColName);
    for (int i = 0; i < jobs.size(); ++i) {
        const QString name = jobs.at(i)->GetValue(caption).toString();
        for (int j = i + 1; j < jobs.size(); ++j) {
            if (jobs.at(j)->GetValue(caption).toString() != name)
                continue;
            QMessageBox box(QMessageBox::Warning, QString(), name + QStringLiteral(",任务名重复！"),
                            QMessageBox::Ok);
            GvMsg::execModal(&box);
            return;
        }
    }
    accept();
}

// Edits made so far stay in the dialog's own records; closing this way does not roll them back, so
// a caller should check the dialog result before using getJobs.
void DialogSlopeJob::on_pushButton_cancel_clicked()
{
    reject();
}
