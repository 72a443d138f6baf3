/*
 * Starts a boundary drawing whose water level changes with time, given as a table of times and
 * levels. It works like the load-case page and shares seepLevelTable with it, but sends drawSeepHt
 * and has no exit-boundary button. A picked level comes back through pointPicked and goes into the
 * table; nothing is drawn until the draw slot has turned the table into a command.
 */
#include "dockwidgetseepht.h"

#include "dockpageform.h"
#include "seepleveltable.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

namespace {
// Must be the same in the request and in pointPicked, or the picked level would never reach the
// table.
const QString pickWord = QStringLiteral("pickYforSeepHt");
}

struct Ui_DockWidgetSeepHt {
    QGridLayout* gridLayout;
    QTableWidget* tableWidget;  // time (h), level (m)
    QPushButton* pushButton_2;  // "绘边界线"
    QPushButton* pushButton;    // ">"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(259, 443);
        gridLayout = contents(dock);
        gridLayout->setContentsMargins(2, 2, 2, 2);
        tableWidget = place<QTableWidget>(gridLayout, "tableWidget", 0, 0, 1, 2);
        tableWidget->setMinimumHeight(160);
        tableWidget->setMaximumSize(500, 500);
        tableWidget->setInputMethodHints(Qt::ImhDigitsOnly);
        pushButton_2 =
            place<QPushButton>(gridLayout, "pushButton_2", 3, 0, 1, 1, QStringLiteral("绘边界线"));
        pushButton_2->setMaximumWidth(1200);
        pushButton = place<QPushButton>(gridLayout, "pushButton", 3, 1, 1, 1, QStringLiteral(">"));
        pushButton->setFixedWidth(45);
        gridLayout->addItem(
            new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), 4, 0, 1, 2);
        // Runs after both buttons exist, since it connects their clicked slots by object name.
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetSeepHt::DockWidgetSeepHt(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetSeepHt)
{
    ui->setupUi(this);
    ui->pushButton->setToolTip(QStringLiteral("点取水位高程"));
    setObjectName(QStringLiteral("DockWidgetSeepHt"));
    setWindowTitle(title);
    // Creates the cell items that the next statement relies on; without an item in the first cell,
    // item(0, 0) would be null.
    seepLevelTable::setUp(ui->tableWidget, 10, 100,
                          {QStringLiteral("时间(h)"), QStringLiteral("水位(m)")});
    // Presets the first time to 0 hours, so the user starts with the level at the beginning of the
    // series.
    ui->tableWidget->item(0, 0)->setText(QStringLiteral("0"));
}

DockWidgetSeepHt::~DockWidgetSeepHt()
{
    delete ui;
}

void DockWidgetSeepHt::on_pushButton_2_clicked()
{
    QString command, refusal;
    // A false return means that the table was refused: the reason goes out through sig_msg and no
    // command is sent. The user's entries stay in the table to be corrected.
    if (!seepLevelTable::command(ui->tableWidget, QStringLiteral("drawSeepHt"), false, true,
                                 &command, &refusal)) {
        Q_EMIT sig_msg(refusal);
        return;
    }
    Q_EMIT sig_command(command);
}

void DockWidgetSeepHt::on_pushButton_clicked()
{
    Q_EMIT sig_pickAtCad(1, 0, pickWord);
}

void DockWidgetSeepHt::pointPicked(QString word, QList<QPointF>* points, int)
{
    // A pick made under another word is ignored, so it cannot overwrite a level in this table.
    if (word == pickWord)
        seepLevelTable::takeLevel(ui->tableWidget, points);
}
