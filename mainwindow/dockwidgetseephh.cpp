/*
 * Starts a boundary drawing that has one water level per load case. The table is both input and
 * store: the constructor presets three case names, the user or a pick fills in levels, and the
 * draw slot lets seepLevelTable turn the whole table into one command or a refusal text. Picking
 * is split between the slot that sends pickWord and pointPicked, which receives the result.
 */
#include "dockwidgetseephh.h"

#include "dockpageform.h"
#include "seepleveltable.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

namespace {
// Differs from the words of the other level pages, so pointPicked can tell its own request from
// theirs.
const QString pickWord = QStringLiteral("pickYforSeepHH");
}

struct Ui_DockWidgetSeepHH {
    QGridLayout* gridLayout;
    QTableWidget* tableWidget;  // case name, level (m)
    QPushButton* pushButton_2;  // "绘水头边界线"
    QPushButton* pushButton;    // ">"
    QPushButton* pushButton_3;  // "绘出逸边界线"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(249, 330);
        gridLayout = contents(dock);
        gridLayout->setContentsMargins(2, 2, 2, 2);
        tableWidget = place<QTableWidget>(gridLayout, "tableWidget", 0, 0, 1, 2);
        tableWidget->setMinimumHeight(160);
        tableWidget->setMaximumHeight(500);
        // Only a hint to input methods such as on-screen keyboards. It does not filter what is
        // typed, so a cell can still hold any text.
        tableWidget->setInputMethodHints(Qt::ImhDigitsOnly);
        pushButton_2 =
            place<QPushButton>(gridLayout, "pushButton_2", 1, 0, 1, 1, QStringLiteral("绘水头边界线"));
        pushButton_2->setMaximumWidth(1200);
        pushButton = place<QPushButton>(gridLayout, "pushButton", 1, 1, 1, 1, QStringLiteral(">"));
        pushButton->setFixedWidth(45);
        pushButton_3 =
            place<QPushButton>(gridLayout, "pushButton_3", 2, 0, 1, 1, QStringLiteral("绘出逸边界线"));
        gridLayout->addItem(
            new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), 3, 0, 1, 1);
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetSeepHH::DockWidgetSeepHH(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetSeepHH)
{
    ui->setupUi(this);
    ui->pushButton->setToolTip(QStringLiteral("点取水位高程"));
    setObjectName(QStringLiteral("DockWidgetSeepHH"));
    setWindowTitle(title);
    // Has to run before the loop below: item() returns null for a cell that was never given an
    // item, and the loop calls setText on the result directly.
    seepLevelTable::setUp(ui->tableWidget, 20, 120,
                          {QStringLiteral("工况名称"), QStringLiteral("水位(m)")});
    const QStringList cases{QStringLiteral("正常水位"), QStringLiteral("设计洪水位"),
                            QStringLiteral("校核洪水位")};
    // Rows 0 to 2 get the preset names in column 0; their levels in column 1 are left for the
    // user.
    for (int r = 0; r < cases.size(); ++r)
        ui->tableWidget->item(r, 0)->setText(cases.at(r));
}

DockWidgetSeepHH::~DockWidgetSeepHH()
{
    delete ui;
}

void DockWidgetSeepHH::on_pushButton_2_clicked()
{
    QString command, refusal;
    // Exactly one of the two texts is used: the refusal when the call returns false, the command
    // when it returns true. The two flags are the reverse of those on the time and level page.
    if (!seepLevelTable::command(ui->tableWidget, QStringLiteral("drawSeepHH"), true, false,
                                 &command, &refusal)) {
        Q_EMIT sig_msg(refusal);
        return;
    }
    Q_EMIT sig_command(command);
}

void DockWidgetSeepHH::on_pushButton_3_clicked()
{
    // Carries no level, so the table is neither read nor checked, and the exit boundary can be
    // started while the table is incomplete.
    Q_EMIT sig_command(QStringLiteral("drawSeepP"));
}

void DockWidgetSeepHH::on_pushButton_clicked()
{
    Q_EMIT sig_pickAtCad(1, 0, pickWord);
}

void DockWidgetSeepHH::pointPicked(QString word, QList<QPointF>* points, int)
{
    // Only the word is checked here; reading the points and writing the level into the table is
    // left to takeLevel.
    if (word == pickWord)
        seepLevelTable::takeLevel(ui->tableWidget, points);
}
