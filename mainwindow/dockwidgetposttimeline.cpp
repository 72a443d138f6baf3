/*
 * Collects a variable, a range of load steps and a curve count into a TimeLineSetting and sends it
 * by signal. load fills both step boxes from the same name list, so their indices are positions in
 * one sequence of states, and picks the variables by the kind of the set. The button slot checks
 * that there is something to draw, then checks the curve count, and only then fills the setting.
 * The kind stored by load travels with it.
 */
#include "dockwidgetposttimeline.h"

#include "dockpageform.h"
#include "femstates.h"
#include "gvpostlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>

struct Ui_DockWidgetPostTimeLine {
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* comboBox;      // first load step
    QLabel* label_2;
    QComboBox* comboBox_2;    // last load step
    QListView* listView;      // variables
    QCheckBox* checkBox;      // "新图"
    QFrame* frame;
    QGridLayout* gridLayout_2;
    QLabel* label_5;
    QLineEdit* lineEdit;      // curves per graph
    QPushButton* pushButton;  // "绘图(&D)"
    QLabel* label_4;

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(291, 600);
        dock->setMinimumSize(100, 244);
        gridLayout = contents(dock);
        gridLayout->setSpacing(3);
        gridLayout->setContentsMargins(3, 3, 3, 3);
        // Without a constraint the layout does not force its own minimum size on its widget, so
        // the page can be made narrower than its contents ask for.
        gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("从加载步:"));
        comboBox = place<QComboBox>(gridLayout, "comboBox", 0, 1, 1, 5);
        label_2 = place<QLabel>(gridLayout, "label_2", 1, 0, 1, 1, QStringLiteral("到加载步:"));
        comboBox_2 = place<QComboBox>(gridLayout, "comboBox_2", 1, 1, 1, 5);
        listView = place<QListView>(gridLayout, "listView", 2, 0, 1, 6);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 4, 0, 1, 1, QStringLiteral("新图"));
        checkBox->setMaximumWidth(60);

        frame = place<QFrame>(gridLayout, "frame", 4, 1, 1, 1);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFrameShadow(QFrame::Raised);
        frame->setMinimumHeight(51);
        gridLayout_2 = new QGridLayout(frame);
        gridLayout_2->setObjectName("gridLayout_2");
        gridLayout_2->setSpacing(2);
        gridLayout_2->setContentsMargins(2, 2, 2, 2);

        label_5 = place<QLabel>(gridLayout, "label_5", 4, 3, 1, 1, QStringLiteral("每张图几根曲线"));
        lineEdit = place<QLineEdit>(gridLayout, "lineEdit", 4, 4, 1, 1);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum),
                            5, 0, 1, 4);
        pushButton = boldButton(gridLayout, "pushButton", 5, 4, 1, QStringLiteral("绘图(&D)"), 70);
        pushButton->setMaximumWidth(200);
        label_4 = place<QLabel>(gridLayout, "label_4", 6, 4, 1, 1);
        // Comes last because it only finds children that already exist; on_pushButton_clicked
        // depends on it.
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetPostTimeLine::DockWidgetPostTimeLine(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetPostTimeLine)
{
    ui->setupUi(this);
    lists = std::make_unique<GvPostLists>(ui->listView, this);
    ui->checkBox->setChecked(true);
    // This name does not follow the class name as on the other pages. QMainWindow::saveState
    // identifies docks by object name, so changing it would lose a saved position.
    setObjectName(QStringLiteral("dock_PostTimeLine"));
    setWindowTitle(title);
    ui->lineEdit->setText(QStringLiteral("5"));
    setMinimumWidth(100);
}

DockWidgetPostTimeLine::~DockWidgetPostTimeLine()
{
    delete ui;
}

void DockWidgetPostTimeLine::load(femStates* states)
{
    if (!states)
        return;
    // 1-2. The kind and both step boxes: the first and the last state.
    sttsKind = states->getKind();
    const QStringList steps = states->getSteteNames();
    // The third argument is the step to make current. With 4 steps the boxes start at 0 and 3, the
    // whole range; with no steps both get -1, which the button slot takes as nothing to draw.
    GvPostLists::SetStepNum(ui->comboBox, steps, steps.isEmpty() ? -1 : 0);
    GvPostLists::SetStepNum(ui->comboBox_2, steps, int(steps.size()) - 1);

    // 3-5. The variables the set has, node variables first.
    lists->ClearVarNames();
    // Takes a copy of the names, so building the lists below leaves the set's own list alone.
    const QStringList nodeNames = *states->getNodeVNames();
    const QList<QStringList>* tables = states->getEleTableHeads();
    // first() must not be called on an empty list, so a set without element tables gives an empty
    // table here and offers its node variables alone.
    const QStringList table0 = tables->isEmpty() ? QStringList() : tables->first();
    // With node names A, B, C and table heads D, E, kinds 0 and 1 offer A, B, D, E and kind 2
    // offers A, B, C, D, E. mid(0, 2) copes with fewer than two names by returning what there is.
    // For another kind the list stays as ClearVarNames left it.
    if (sttsKind == 0 || sttsKind == 1)
        lists->AddVarNames(nodeNames.mid(0, 2) + table0);   // head and pressure, not the discharge
    else if (sttsKind == 2)
        lists->AddVarNames(nodeNames + table0);
}

void DockWidgetPostTimeLine::on_pushButton_clicked()
{
    // Without states or a variable the drawing would read from nothing.
    if (ui->comboBox->currentIndex() < 0 || !lists->canSend(ui->comboBox_2)) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    // The count is taken as a whole number (0 when it is none); a number
    // past the bound would ask for that many curves in one graph.
    bool isNumber = false;
    // Read as a 64-bit number so that a text like 3000000000 still counts as a number and is
    // refused below; as an int it would fail to convert and pass for 0. 2.5 is not a whole number
    // and becomes 0.
    const qlonglong curves = ui->lineEdit->text().toLongLong(&isNumber, 10);
    if (isNumber && curves > maxCurvesPerGraph) {
        Q_EMIT sig_msg(QStringLiteral("每张图曲线数不能超过") + QString::number(maxCurvesPerGraph)
                       + QStringLiteral("!"));
        return;
    }

    // Filled only after both checks, so a refused request emits no drawing signal. The steps are
    // box indices starting at 0, not the step names shown to the user.
    TimeLineSetting setting;
    setting.newGraph = ui->checkBox->isChecked();
    setting.varName = lists->chosenVarName();
    setting.fromStep = ui->comboBox->currentIndex();
    setting.toStep = ui->comboBox_2->currentIndex();
    setting.sttsKind = sttsKind;
    // The bound above has already held the value to 100 or less, so a large count cannot overflow
    // the int.
    setting.curvesPerGraph = isNumber ? int(curves) : 0;
    Q_EMIT sig_drawTimeLine(&setting);
}
