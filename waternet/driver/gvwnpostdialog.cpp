/*
 * Collects what to draw from stored results and packs it into one request. The constructor builds
 * the form. loadList then fills the lists for the mode set beforehand, and buildRequest reads them
 * back when the draw button is pressed. Names and quantities travel as the list texts themselves,
 * while times travel as row numbers, so row r of a time list has to stay stored state r. A request
 * that lacks something is answered with a box, and the dialog stays open; a complete one closes it
 * as accepted.
 */
#include "gvwnpostdialog.h"

#include "gvglobal.h"
#include "gvmsg.h"
#include "gvwndb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the widget with its own type, so a widget can be made, named and put into the layout in
// one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* columnLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = named(new QLabel(text, parent), name);
    QFont f(QStringLiteral("AcadEref"));
    f.setBold(true);
    l->setFont(f);
    return l;
}

void appendCheckable(QListWidget* list, const QString& text, bool checked)
{
    // Giving the list to the item's constructor appends the item, and the list then owns it.
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList checkedTexts(const QListWidget* list)
{
    QStringList texts;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->checkState() == Qt::Checked)
            texts << list->item(r)->text();
    return texts;
}

void inform(const QString& text)
{
    GvMsg::mbox(GvGlobal::AppName, text);
}

} // namespace

// In the initialisers `states` is the parameter, not the member, so a null store gives a null data
// base instead of a dereference.
GvWNPostDialog::GvWNPostDialog(GvWNStates* states, QWidget* parent)
    : QDialog(parent), states(states), db(states ? states->db : nullptr)
{
    // Form.
    setObjectName(QStringLiteral("GvWNPostDialog"));
    resize(701, 440);
    auto* grid = named(new QGridLayout(this), "gridLayout");
    label = columnLabel(this, "label", QStringLiteral("河道名称"));
    auto* label_4 = columnLabel(this, "label_4", QStringLiteral("水流项目"));
    label_2 = columnLabel(this, "label_2", QStringLiteral("时间1"));
    label_3 = columnLabel(this, "label_3", QStringLiteral("时间2"));
    label->setMinimumHeight(22);
    label_4->setMinimumHeight(22);
    grid->addWidget(label, 0, 0);
    grid->addWidget(label_4, 0, 1);
    grid->addWidget(label_2, 0, 2);
    grid->addWidget(label_3, 0, 3);
    LW_Names = named(new QListWidget(this), "LW_Names");
    LW_Hydro = named(new QListWidget(this), "LW_Hydro");
    LW_T1 = named(new QListWidget(this), "LW_T1");
    LW_T2 = named(new QListWidget(this), "LW_T2");
    LW_T1->setFocusPolicy(Qt::StrongFocus);
    LW_T2->setFocusPolicy(Qt::StrongFocus);
    LW_T2->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(LW_Names, 1, 0);
    grid->addWidget(LW_Hydro, 1, 1);
    grid->addWidget(LW_T1, 1, 2);
    grid->addWidget(LW_T2, 1, 3);
    auto* groupBox = named(new QGroupBox(QStringLiteral("选项"), this), "groupBox");
    checkBox = named(new QCheckBox(QStringLiteral("同类图形合并"), groupBox), "checkBox");
    (new QVBoxLayout(groupBox))->addWidget(checkBox);
    grid->addWidget(groupBox, 2, 0, 4, 3);
    grid->addWidget(named(new QPushButton(QStringLiteral("绘图(当前文档)"), this), "pushButton_currentCAD"), 3, 3);
    grid->addWidget(named(new QPushButton(QStringLiteral("绘图(AutoCAD)"), this), "pushButton_autoCAD"), 4, 3);
    grid->addWidget(named(new QPushButton(QStringLiteral("退出"), this), "pushButton_QUit"), 5, 3);
    // Connects each on_<object name>_clicked slot to the child of that name. It has to run after
    // the buttons are made and named; a renamed button would lose its slot, which is why the odd
    // spelling pushButton_QUit must match on both sides.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QStringLiteral("水流参数,"));
}

GvWNPostDialog::~GvWNPostDialog() = default;

void GvWNPostDialog::loadList()
{
    // 1. Quantities; the Froude number is offered unchecked.
    for (const char* q : {"水位", "流量", "流速", "水深"})
        appendCheckable(LW_Hydro, QString::fromUtf8(q), true);
    appendCheckable(LW_Hydro, QStringLiteral("Fr数"), false);

    // 2. The stored times, in both lists.
    if (states) {
        // The rows are added in stored order and the texts are for display only: times 0.5 and 1.0
        // show as "0.5" and "1" and are requested as steps 0 and 1. Sorting or filtering these
        // lists would make the request point at other states.
        for (double t : std::as_const(states->times)) {
            LW_T1->addItem(QString::number(t, 'g', 6));
            LW_T2->addItem(QString::number(t, 'g', 6));
        }
    }

    // 3-5. Lines along reaches: the reaches, the first one checked.
    if (mode == postCommand::AlongReachesOverPeriod || mode == postCommand::AlongReachesAtInstants) {
        const QStringList reaches = db ? db->NamesOfStream() : QStringList();
        // Without reaches the name list stays empty, and buildRequest then stops at its check for
        // names.
        if (reaches.isEmpty())
            return;
        for (qsizetype i = 0; i < reaches.size(); ++i)
            appendCheckable(LW_Names, reaches.at(i), i == 0);
        if (mode == postCommand::AlongReachesOverPeriod) {
            setWindowTitle(QStringLiteral("沿程水流参数(时段),"));
            label_2->setText(QStringLiteral("时刻1(h):"));
            label_3->setText(QStringLiteral("时刻2(h):"));
        } else {
            setWindowTitle(QStringLiteral("沿程水流参数(时刻),"));
            // Instants are ticked in the first list alone; buildRequest does not use the second
            // list's row in this mode.
            LW_T2->hide();
            label_3->hide();
            label_2->setText(QStringLiteral("时刻(h):"));
            for (int r = 0; r < LW_T1->count(); ++r) {
                LW_T1->item(r)->setFlags(LW_T1->item(r)->flags() | Qt::ItemIsUserCheckable);
                // An item shows a box only once a check state is set, so the unchecked state is
                // written explicitly.
                LW_T1->item(r)->setCheckState(Qt::Unchecked);
            }
        }
        return;
    }

    // 6. Time histories: every measuring point checked, the whole run chosen.
    if (mode == postCommand::TimeHistories) {
        setWindowTitle(QStringLiteral("水流参数时程线,"));
        label->setText(QStringLiteral("测点名称:"));
        const QStringList points = db ? db->pointNames : QStringList();
        if (points.isEmpty())
            return;
        for (const QString& p : points)
            appendCheckable(LW_Names, p, true);
        LW_T1->setCurrentRow(0);
        // With no stored times this is row -1, meaning no current row, and buildRequest reports
        // that there is no data.
        LW_T2->setCurrentRow(LW_T2->count() - 1);
    }
}

// The checks run from names to stored times to the choice of times, and the first one that fails
// gives the box. The request may then be partly filled, but the next attempt starts from a fresh
// one.
bool GvWNPostDialog::buildRequest()
{
    // 1-2. A fresh request of the names and quantities checked.
    cmd = postCommand();
    cmd.mode = mode;
    cmd.names = checkedTexts(LW_Names);
    cmd.quantities = checkedTexts(LW_Hydro);
    if (cmd.names.isEmpty()) {
        inform(QStringLiteral("没有名称,"));
        return false;
    }
    if (LW_T1->count() == 0) {
        inform(QStringLiteral("没有数据,"));
        return false;
    }

    // 3. The stored states to draw.
    const int a = LW_T1->currentRow(), b = LW_T2->currentRow();
    if (mode == postCommand::AlongReachesOverPeriod) {
        if (a < 0) {
            inform(QStringLiteral("没有选择起始时间,"));
            return false;
        }
        if (b < 0) {
            inform(QStringLiteral("没有选择时段末时间,"));
            return false;
        }
        // Both ends are included and may be chosen in either order: rows 4 and 2 give steps 2, 3,
        // 4.
        for (int s = std::min(a, b); s <= std::max(a, b); ++s)
            cmd.steps << s;
    } else if (mode == postCommand::AlongReachesAtInstants) {
        for (int r = 0; r < LW_T1->count(); ++r)
            if (LW_T1->item(r)->checkState() == Qt::Checked)
                cmd.steps << r;
        if (cmd.steps.isEmpty()) {
            inform(QStringLiteral("没有选择时间点,"));
            return false;
        }
    } else if (mode == postCommand::TimeHistories) {
        if (a < 0 || b < 0) {
            inform(QStringLiteral("没有选择时段,"));
            return false;
        }
        // Only the two ends are passed, the earlier first: rows 5 and 1 give 1, 5.
        // makePostItems_tLine uses them for the graph title and does not cut the histories to
        // them.
        cmd.steps << std::min(a, b) << std::max(a, b);
    }

    // 4. Merging as the box is checked (0 or 2).
    cmd.reserved = 0;
    cmd.merge = int(checkBox->checkState());
    return true;
}

void GvWNPostDialog::on_pushButton_currentCAD_clicked()
{
    // Accepting only hides the dialog, so the host can still read request() while the dialog
    // object exists.
    if (buildRequest())
        accept();
}

void GvWNPostDialog::on_pushButton_autoCAD_clicked()
{
    cmd.names.clear();
    cmd.steps.clear();
    cmd.quantities.clear();
    cmd.reserved = 0;
}

void GvWNPostDialog::on_pushButton_QUit_clicked()
{
    // Closing a visible dialog rejects it, which lets the host tell this from an accepted request.
    close();
}
