/*
 * Builds two different drawing commands from one set of choices: drawMNQ, which ends with the kind
 * of the loaded set, and drawMNQ2d, which ends with a section count. Both button slots begin with
 * commonFields and stop when it comes back empty. The third button only folds the section-count
 * row in and out. load has to run with a set before the kind is anything but -1.
 */
#include "dockwidgetpostmnq.h"

#include "dockpageform.h"
#include "femdrawingnames.h"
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

#include <cmath>

struct Ui_DockWidgetPostMNQ {
    QGridLayout* gridLayout;
    QLabel* label;
    QComboBox* comboBox;        // load steps
    QListView* listView;        // quantities
    QCheckBox* checkBox;        // "新图"
    QPushButton* pushButton;    // "梁单元"
    QFrame* line;
    QPushButton* pushButton_2;  // "实体单元>"
    QPushButton* pushButton_3;  // ">>"
    QLabel* label_2;            // "截面数量="
    QLineEdit* lineEdit;        // section count

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(224, 549);
        gridLayout = contents(dock);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("加载步:"));
        comboBox = place<QComboBox>(gridLayout, "comboBox", 0, 1, 1, 3);
        listView = place<QListView>(gridLayout, "listView", 1, 0, 1, 4);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 2, 0, 1, 1, QStringLiteral("新图"));
        pushButton = boldButton(gridLayout, "pushButton", 2, 1, 3, QStringLiteral("梁单元"), 100);
        line = place<QFrame>(gridLayout, "line", 3, 0, 1, 4);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        pushButton_2 =
            place<QPushButton>(gridLayout, "pushButton_2", 4, 1, 1, 2, QStringLiteral("实体单元>"));
        pushButton_2->setMaximumWidth(6000);
        pushButton_3 = place<QPushButton>(gridLayout, "pushButton_3", 4, 3, 1, 1, QStringLiteral(">>"));
        pushButton_3->setMaximumWidth(33);
        label_2 = place<QLabel>(gridLayout, "label_2", 6, 0, 1, 1, QStringLiteral("截面数量="));
        lineEdit = place<QLineEdit>(gridLayout, "lineEdit", 6, 1, 1, 3);
        // Wires three slots by the object names pushButton, pushButton_2 and pushButton_3. A
        // renamed button would still compile but lose its click.
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetPostMNQ::DockWidgetPostMNQ(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetPostMNQ)
{
    ui->setupUi(this);
    lists = std::make_unique<GvPostLists>(ui->listView, this);
    ui->checkBox->setChecked(true);
    setObjectName(QStringLiteral("DockWidgetPostMNQ"));
    setWindowTitle(title);
    ui->lineEdit->setText(QStringLiteral("100"));
    // The section-count row starts hidden, which matches the >> on pushButton_3. Its text is used
    // all the same: drawMNQ2d sends 100 even if the row was never opened.
    ui->lineEdit->hide();
    ui->label_2->hide();
    ui->pushButton_2->setToolTip(
        QStringLiteral("选择一个四边形区域（或者两条曲线)作为边界，通过应力积分绘制内力图"));
}

DockWidgetPostMNQ::~DockWidgetPostMNQ()
{
    delete ui;
}

void DockWidgetPostMNQ::load(femStates* states)
{
    if (!states)
        return;
    // Stored in the same call that refills the lists, so the kind sent with drawMNQ belongs to the
    // set whose steps are on show.
    sttsKind = states->getKind();
    lists->load(ui->comboBox, states->getSteteNames(), femForceDiagramNames());
}

// Writes the message itself, so a caller that gets an empty list just returns; another message
// there would show the user two.
QStringList DockWidgetPostMNQ::commonFields()
{
    const QStringList fields = lists->commandFields(ui->comboBox, ui->checkBox);
    if (fields.isEmpty())
        Q_EMIT sig_msg(GvPostLists::noResultsText());
    return fields;
}

void DockWidgetPostMNQ::on_pushButton_clicked()
{
    QStringList fields = commonFields();
    if (fields.isEmpty())
        return;
    fields.prepend(QStringLiteral("drawMNQ"));
    fields << QString::number(sttsKind);
    Q_EMIT sig_command(fields.join(QLatin1Char(',')));
}

void DockWidgetPostMNQ::on_pushButton_2_clicked()
{
    QStringList fields = commonFields();
    if (fields.isEmpty())
        return;
    // The count goes as typed (a word reaches the window as 0); a number
    // past the bound would ask for that many cuts.
    const QString sections = ui->lineEdit->text();
    bool isNumber = false;
    const double count = sections.toDouble(&isNumber);
    // The check is written as a negated "finite and in range" so that nan, which fails each
    // comparison, is refused too. 1000 passes, 1001 and inf are refused, and a word skips the
    // check because isNumber is false.
    if (isNumber && !(std::isfinite(count) && count <= maxSections)) {
        Q_EMIT sig_msg(QStringLiteral("截面数量不能超过") + QString::number(maxSections)
                       + QStringLiteral("!"));
        return;
    }
    // The last field means something else here than in drawMNQ: the section count, not the kind.
    // Whoever reads the command must look at its name first.
    fields.prepend(QStringLiteral("drawMNQ2d"));
    fields << sections;
    Q_EMIT sig_command(fields.join(QLatin1Char(',')));
}

void DockWidgetPostMNQ::on_pushButton_3_clicked()
{
    // isHidden reads the label's own flag, whereas isVisible would also be false while a parent is
    // hidden. On the first click the label is hidden, so shown is true, the row appears and the
    // button turns to <<; the next click reverses all three.
    const bool shown = ui->label_2->isHidden();
    ui->label_2->setVisible(shown);
    ui->lineEdit->setVisible(shown);
    ui->pushButton_3->setText(shown ? QStringLiteral("<<") : QStringLiteral(">>"));
}
