/*
 * Starts two kinds of boundary drawing by command: drawSeepH with a level and drawSeepP without
 * one. The level field can be typed into or filled by a pick, which runs in two halves: one slot
 * sends out the request with pickWord, and pointPicked later writes the answer into the field. A
 * pick draws nothing until the user presses the draw button.
 */
#include "dockwidgetseeph.h"

#include "dockpageform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace {
// Sent with the pick request and compared when points come back, so both uses must share this one
// constant.
const QString pickWord = QStringLiteral("pickYforSeepH");
}

struct Ui_DockWidgetSeepH {
    QGridLayout* gridLayout;
    QLabel* label;
    QLineEdit* lineEdit;        // the level
    QPushButton* pushButton;    // ">"
    QPushButton* pushButton_3;  // "绘固定水位边界线"
    QPushButton* pushButton_2;  // "绘出逸边界线"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(212, 346);
        dock->setMaximumSize(5555, 524287);
        gridLayout = contents(dock);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 3, QStringLiteral("输入水位高程H(m)"));
        lineEdit = place<QLineEdit>(gridLayout, "lineEdit", 1, 0, 1, 2);
        pushButton = place<QPushButton>(gridLayout, "pushButton", 1, 2, 1, 1, QStringLiteral(">"));
        pushButton->setMaximumWidth(33);
        pushButton_3 = place<QPushButton>(gridLayout, "pushButton_3", 2, 0, 1, 3,
                                          QStringLiteral("绘固定水位边界线"));
        pushButton_2 =
            place<QPushButton>(gridLayout, "pushButton_2", 3, 0, 1, 3, QStringLiteral("绘出逸边界线"));
        gridLayout->addItem(new QSpacerItem(20, 200, QSizePolicy::Minimum, QSizePolicy::Expanding),
                            4, 0, 1, 1);
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetSeepH::DockWidgetSeepH(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetSeepH)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("DockWidgetSeepH"));
    setWindowTitle(title);
}

DockWidgetSeepH::~DockWidgetSeepH()
{
    delete ui;
}

void DockWidgetSeepH::on_pushButton_3_clicked()
{
    // An empty field is the level 0; any other text must be a finite
    // number, or the boundary would silently get the level 0.
    const QString text = ui->lineEdit->text();
    bool ok = true;
    // Stays 0 when the field is empty or only blanks, which gives the command drawSeepH,0.
    double level = 0;
    if (!text.trimmed().isEmpty())
        level = text.toFloat(&ok);
    // ok catches words and values too large for a float, such as 1e40; isfinite catches nan and
    // inf, which convert without an error.
    if (!ok || !std::isfinite(level)) {
        Q_EMIT sig_msg(QStringLiteral("水位高程\"") + text + QStringLiteral("\"不是数值!"));
        return;
    }
    // Six significant digits: 1234.567 is sent as 1234.57. This also drops the float rounding, so
    // 12.3 goes out as 12.3 and not as 12.3000002.
    Q_EMIT sig_command(QStringLiteral("drawSeepH,") + QString::number(level, 'g', 6));
}

void DockWidgetSeepH::on_pushButton_2_clicked()
{
    Q_EMIT sig_command(QStringLiteral("drawSeepP"));
}

void DockWidgetSeepH::on_pushButton_clicked()
{
    Q_EMIT sig_pickAtCad(1, 0, pickWord);
}

void DockWidgetSeepH::pointPicked(QString word, QList<QPointF>* points, int)
{
    // A pick with another word, or one that brought no points, leaves the typed level as it was;
    // last() also needs a list that is not empty.
    if (word != pickWord || !points || points->isEmpty())
        return;
    // Scene y points down; 0.0 - y keeps a level of zero unsigned.
    ui->lineEdit->setText(QString::number(0.0 - points->last().y(), 'g', 6));
}
