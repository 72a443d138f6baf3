/*
 * Lets the user choose a load step and a variable, then draws contours, edits their setting or
 * asks for points in the drawing. load stores the result set and fills the lists; followResults
 * refreshes the steps when that set has been solved again. Drawing and the setting dialog both go
 * through GetSetting, which keeps one ContourSetting per kind, variable and step, so edited values
 * are used by the next drawing. Picks take another path: a button emits a word, and pointPicked
 * turns the answer into a text command. The stored states are read on later clicks, so they must
 * stay alive until another set is loaded.
 */
#include "dockwidgetpostcontour.h"

#include "contoursetting.h"
#include "dialogcontoursetting.h"
#include "dockpageform.h"
#include "femstates.h"
#include "gvmsg.h"
#include "gvpostlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSize>
#include <QSpacerItem>

struct Ui_DockWidgetPostContour {
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* comboBox;            // load steps
    QListView* listView;            // variables
    QCheckBox* checkBox;            // "新图"
    QPushButton* pushButton_2;      // "设置"
    QPushButton* pushButton_draw;   // "绘图(&D)"
    QPushButton* pushButton_3;      // ">>"
    QFrame* frame;                  // the pick buttons
    QGridLayout* gridLayout_2;
    QPushButton* pushButton_4;      // "+数值"
    QPushButton* pushButton_5;      // "+等值线"
    QPushButton* pushButton_6;      // section values
    QPushButton* pushButton_7;      // "+流线"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        if (dock->objectName().isEmpty())
            dock->setObjectName(QStringLiteral("DockWidgetPostContour"));
        dock->resize(275, 471);
        gridLayout = contents(dock);
        gridLayout->setSpacing(3);
        gridLayout->setContentsMargins(3, 3, 3, 3);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("加载步:"));
        comboBox = place<QComboBox>(gridLayout, "comboBox", 0, 1, 1, 5);
        comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        listView = place<QListView>(gridLayout, "listView", 1, 0, 1, 6);
        listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 2, 0, 1, 1, QStringLiteral("新图"));
        checkBox->setMaximumWidth(60);
        pushButton_2 = place<QPushButton>(gridLayout, "pushButton_2", 2, 1, 1, 1, QStringLiteral("设置"));
        pushButton_2->setMinimumWidth(40);
        pushButton_2->setMaximumWidth(50);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
        pushButton_draw = boldButton(gridLayout, "pushButton_draw", 2, 3, 1, QStringLiteral("绘图(&D)"), 70);
        pushButton_draw->setMaximumWidth(90);
        pushButton_3 = place<QPushButton>(gridLayout, "pushButton_3", 2, 5, 1, 1, QStringLiteral(">>"));
        // The fixed width keeps the row from shifting when the text changes between ">>" and "<<".
        pushButton_3->setFixedWidth(40);
        pushButton_3->setToolTip(QStringLiteral("更多功能..."));

        frame = place<QFrame>(gridLayout, "frame", 5, 0, 1, 6);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setMinimumHeight(51);
        gridLayout_2 = new QGridLayout(frame);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setSpacing(2);
        gridLayout_2->setContentsMargins(2, 2, 2, 2);
        pushButton_4 = pickButton("pushButton_4", 0, 0, QStringLiteral("+数值"), QStringLiteral("点取一点，绘制点的数值"));
        pushButton_5 = pickButton("pushButton_5", 0, 1, QStringLiteral("+等值线"),
                                  QStringLiteral("点取一点,在当前等值线图中插入经过该点的等值线 "));
        pushButton_6 = pickButton("pushButton_6", 1, 0, QString(), QStringLiteral("点取多点，绘制沿线的变量分布图"));
        pushButton_6->setIcon(QIcon(QStringLiteral(":/png/sectionValue.png")));
        pushButton_6->setIconSize(QSize(30, 22));
        pushButton_7 = pickButton("pushButton_7", 1, 1, QStringLiteral("+流线"), QStringLiteral("点取一点，绘制经过该点的流线"));
        QMetaObject::connectSlotsByName(dock);
    }

    // Uses frame as parent and gridLayout_2 for placement, so setupUi must create both before the
    // first call.
    QPushButton* pickButton(const char* name, int row, int column, const QString& text, const QString& tip)
    {
        auto* button = new QPushButton(text, frame);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setFixedHeight(22);
        button->setShortcut(QKeySequence());
        gridLayout_2->addWidget(button, row, column);
        return button;
    }
};

namespace {

// Pick words of the page's four buttons.
const QString pickValue = QStringLiteral("pickforPointValue");
const QString pickContour = QStringLiteral("pickforAddContour");
const QString pickSection = QStringLiteral("pickforAddSectionValue");
const QString pickStream = QStringLiteral("pickforStreamLine");
constexpr int manyPoints = 100;   // a pick that runs until the user ends it

// Gives 6 significant digits, so 1234.5678 becomes "1234.57". The decimal sign is a point in every
// locale, which keeps a coordinate from being split in a comma-separated command.
QString coordinate(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

DockWidgetPostContour::DockWidgetPostContour(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetPostContour)
{
    // 1-2. Form.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("等值线图"));
    // 3. Variable list, not editable.
    lists = std::make_unique<GvPostLists>(ui->listView, this);
    // 4. Start state.
    ui->checkBox->setChecked(true);
    ui->frame->hide();
    ui->pushButton_3->setText(QStringLiteral(">>"));
    // 5. Name and title.
    setObjectName(QStringLiteral("DockWidgetPostContour"));
    setWindowTitle(title);
    setMinimumWidth(100);
}

// The page owns the settings it hands out through sig_drawContour and to the dialog. They live
// until here, and a receiver must not delete them.
DockWidgetPostContour::~DockWidgetPostContour()
{
    qDeleteAll(settings);
    delete ui;
}

// Reads names from stts, so load assigns that first. A missing state still gets an empty name,
// which keeps row i equal to step i. For n = 3 the rows are 0 to 2 and row 2 is current; for n = 0
// the index passed is -1.
void DockWidgetPostContour::SetStepNum(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << (stts && stts->at(i) ? stts->at(i)->getName() : QString());
    GvPostLists::SetStepNum(ui->comboBox, names, n - 1);
}

void DockWidgetPostContour::load(GvMaterials* materials, femStates* states)
{
    if (!states)
        return;
    // 1. The set.
    kind = states->getKind();
    stts = states;
    db = states->getDb();
    mats = materials;
    // 2. Steps, the last current.
    SetStepNum(states->count());
    // Count and solve time together are the mark by which followResults notices a new solve; they
    // must be updated whenever the step list is rebuilt.
    loadedCount = states->count();
    loadedTime = states->GetOkTime();
    // 3. Variables by kind.
    lists->ClearVarNames();
    const QStringList nodeNames = *states->getNodeVNames();
    const QList<QStringList>& tables = *states->getEleTableHeads();
    // first() must not be called on an empty list, hence the test. Only the first table's headings
    // are offered.
    const QStringList eleNames = tables.isEmpty() ? QStringList() : tables.first();
    if (kind == 0 || kind == 1) {
        // For kinds 0 and 1 only the first two node names are listed, for kind 2 all of them; the
        // element names follow in both cases. Another kind adds no names.
        lists->AddVarNames(nodeNames.mid(0, 2));
        lists->AddVarNames(eleNames);
    } else if (kind == 2) {
        lists->AddVarNames(nodeNames);
        lists->AddVarNames(eleNames);
    }
    // 4. Stream lines for seepage only.
    ui->pushButton_7->setEnabled(kind == 0 || kind == 1);
}

// Returns false when the chosen step no longer exists. With step 4 chosen and 3 states left, the
// list now shows step 2 and the caller stops; a second click finds the marks equal and uses step
// 2, which the user can now see. With step 2 chosen and 8 states, step 2 is restored.
bool DockWidgetPostContour::followResults()
{
    if (!stts || (stts->count() == loadedCount && stts->GetOkTime() == loadedTime))
        return true;
    // Saved before SetStepNum, which makes the last step current.
    const int chosen = ui->comboBox->currentIndex();
    SetStepNum(stts->count());
    loadedCount = stts->count();
    loadedTime = stts->GetOkTime();
    if (chosen < 0 || chosen >= stts->count())
        return false;
    ui->comboBox->setCurrentIndex(chosen);
    return true;
}

// Returns null when there is no usable state, and the callers then show a message. The result
// stays owned by settings.
ContourSetting* DockWidgetPostContour::GetSetting(femdb* mesh, femStates* states, QString name)
{
    // A step chosen before a solve with fewer states is not replaced by
    // another one behind the user's back.
    if (!followResults())
        return nullptr;
    // Read after followResults, which may have rebuilt the list and moved the current index.
    const int step = ui->comboBox->currentIndex();
    if (!states || step < 0 || step >= states->count())
        return nullptr;
    // 1-2. A setting of this kind, variable and step made before.
    ContourSetting* setting = nullptr;
    for (ContourSetting* s : std::as_const(settings)) {
        if (s->getSttsKind() == kind && s->getVarName() == name && s->getStep() == step) {
            setting = s;
            break;
        }
    }
    // 3. Otherwise a new one.
    if (!setting) {
        setting = new ContourSetting(mats, mesh, states, step, name);
        // Stored before the checks below, so the destructor also frees a setting that is refused,
        // and a later call finds it again and initializes it anew.
        settings.append(setting);
    }
    // Rebuilt only when the states were solved anew; the state it then
    // holds must be the one of the step.
    setting->Initialize();
    // The search above does not compare the states argument, so this test is what refuses a
    // setting that still holds a state of another set.
    if (!setting->getStt() || setting->getStt() != states->at(step))
        return nullptr;
    return setting;
}

void DockWidgetPostContour::on_pushButton_draw_clicked()
{
    if (!lists->canSend(ui->comboBox)) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    ContourSetting* setting = GetSetting(db, stts, lists->chosenVarName());
    if (!setting) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    // Written on each draw because the setting is shared and would otherwise keep the choice of an
    // earlier click.
    setting->newDrawing = ui->checkBox->isChecked();
    Q_EMIT sig_drawContour(setting);
}

void DockWidgetPostContour::on_pushButton_2_clicked()
{
    if (!lists->canSend(ui->comboBox)) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    const QString name = lists->chosenVarName();
    ContourSetting* setting = GetSetting(db, stts, name);
    if (!setting) {
        Q_EMIT sig_msg(GvPostLists::noResultsText());
        return;
    }
    // Edits the setting in place, and nothing is drawn here. The next draw with the same kind,
    // variable and step gets this same object.
    DialogContourSetting dialog(setting, this);
    dialog.setWindowTitle(name);
    GvMsg::execModal(&dialog);
}

void DockWidgetPostContour::on_pushButton_3_clicked()
{
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
    // whole dock is not showing, and the toggle would then go the wrong way.
    const bool show = ui->frame->isHidden();
    ui->frame->setVisible(show);
    ui->pushButton_3->setText(show ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void DockWidgetPostContour::on_pushButton_4_clicked()
{
    Q_EMIT sig_pickAtCad(manyPoints, 0, pickValue);
}

void DockWidgetPostContour::on_pushButton_5_clicked()
{
    Q_EMIT sig_pickAtCad(manyPoints, 0, pickContour);
}

void DockWidgetPostContour::on_pushButton_6_clicked()
{
    // A section needs exactly two points, unlike the other three picks, which go on for up to
    // manyPoints.
    Q_EMIT sig_pickAtCad(2, 1, pickSection);
}

void DockWidgetPostContour::on_pushButton_7_clicked()
{
    Q_EMIT sig_pickAtCad(manyPoints, 0, pickStream);
}

// Answers arrive here for the words sent by the four pick buttons; an unknown word is dropped. A
// variable must be chosen even for the stream line, whose command does not carry one. A value pick
// at (1.5, -3) on step 2 with kind 0 gives "PostPointValue,2,", the variable name, then
// ",1.5,-3,0".
void DockWidgetPostContour::pointPicked(QString word, QList<QPointF>* points, int state)
{
    // 1. Nothing loaded or listed, or no point.
    if (!stts || !points || points->isEmpty() || lists->chosenVarName().isEmpty())
        return;
    // 2. Step, variable, last point.
    const QString step = QString::number(ui->comboBox->currentIndex(), 10);
    const QString name = lists->chosenVarName();
    const QPointF p = points->last();
    const QString kindText = QString::number(kind, 10);
    // 3. The command of the word.
    QStringList fields;
    if (word == pickValue) {
        fields << QStringLiteral("PostPointValue") << step << name << coordinate(p.x()) << coordinate(p.y())
               << kindText;
    } else if (word == pickContour) {
        fields << QStringLiteral("PostContourAtPoint") << step << name << coordinate(p.x())
               << coordinate(p.y()) << kindText;
    } else if (word == pickSection) {
        // Answers before the second point are ignored. The first two points are then used in
        // picking order, not the last one as in the other branches.
        if (state != 1 || points->size() < 2)
            return;
        const QPointF a = points->at(0), b = points->at(1);
        fields << pickSection << step << name << coordinate(a.x()) << coordinate(a.y()) << coordinate(b.x())
               << coordinate(b.y()) << kindText;
    } else if (word == pickStream) {
        fields << QStringLiteral("PostStreamLine") << step << coordinate(p.x()) << coordinate(p.y());
    } else {
        return;
    }
    // The fields are joined without quoting, so their order and number are the whole format: a
    // comma inside a variable name would shift the ones after it.
    Q_EMIT sig_command(fields.join(QLatin1Char(',')));
}
