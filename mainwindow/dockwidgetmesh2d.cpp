/*
 * Turns the page's form into text commands for the owner of the dock: meshMake with a size and a
 * check state, or meshClear. The size lives only as text in lineEdit, whether typed or measured.
 * For measuring, the ">" button emits a pick request with a word, and pointPicked accepts only
 * answers that carry the same word.
 */
#include "dockwidgetmesh2d.h"

#include "dockpageform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace {
// Sent with the request and compared in pointPicked, so both must use this one constant.
const QString pickWord = QStringLiteral("get2PointsforMeshH");
}

struct Ui_DockWidgetMesh2d {
    QGridLayout* gridLayout;
    QLabel* label;
    QLineEdit* lineEdit;        // the reference element size
    QPushButton* pushButton_2;  // ">"
    QCheckBox* checkBox;        // triangles only
    QPushButton* pushButton;    // "生成网格"
    QPushButton* pushButton_3;  // "清除网格"

    void setupUi(QDockWidget* dock)
    {
        using namespace dockPageForm;
        dock->resize(243, 467);
        dock->setMinimumSize(10, 167);
        dock->setMaximumSize(3000, 524287);
        gridLayout = contents(dock);
        label = place<QLabel>(gridLayout, "label", 0, 0, 1, 1, QStringLiteral("参考单元尺寸"));
        lineEdit = place<QLineEdit>(gridLayout, "lineEdit", 1, 0, 1, 2);
        pushButton_2 = place<QPushButton>(gridLayout, "pushButton_2", 1, 2, 1, 1, QStringLiteral(">"));
        pushButton_2->setMaximumWidth(35);
        checkBox = place<QCheckBox>(gridLayout, "checkBox", 2, 0, 1, 1, QStringLiteral("纯三角形网格"));
        pushButton = place<QPushButton>(gridLayout, "pushButton", 3, 0, 1, 3, QStringLiteral("生成网格"));
        pushButton_3 =
            place<QPushButton>(gridLayout, "pushButton_3", 6, 0, 1, 3, QStringLiteral("清除网格"));
        gridLayout->addItem(new QSpacerItem(82, 321, QSizePolicy::Minimum, QSizePolicy::Expanding),
                            7, 1, 1, 1);
        QMetaObject::connectSlotsByName(dock);
    }
};

DockWidgetMesh2d::DockWidgetMesh2d(QString title, QWidget* parent)
    : GvDockWidget(parent), ui(new Ui_DockWidgetMesh2d)
{
    ui->setupUi(this);
    ui->pushButton_2->setToolTip(QStringLiteral("点取两点确定参考单元尺寸,或者直接填入数据"));
    // Needs the line edit that setupUi creates, so it cannot move above that call.
    setMeshSize(10.0);
    setObjectName(QStringLiteral("DockWidgetMesh2d"));
    setWindowTitle(title);
}

DockWidgetMesh2d::~DockWidgetMesh2d()
{
    delete ui;
}

void DockWidgetMesh2d::setMeshSize(double size)
{
    // The rounded text is also what gets sent later: 12.3456 becomes "12.3", and 1234.5 becomes
    // "1.23e+03", which reads back as 1230.
    ui->lineEdit->setText(QString::number(size, 'g', 3));
}

void DockWidgetMesh2d::on_pushButton_clicked()
{
    // 1-2. A size the mesher can use: a positive, finite number.
    const double size = ui->lineEdit->text().toFloat();
    if (!(size > 0) || !std::isfinite(size)) {
        Q_EMIT sig_msg(QStringLiteral("参考单元尺寸应为大于0的数值!"));
        return;
    }
    // 3-4. The check state as Qt numbers it: 2 for triangles only.
    Q_EMIT sig_command(QStringLiteral("meshMake,%1,%2")
                           .arg(QString::number(size, 'g', 6))
                           .arg(int(ui->checkBox->checkState())));
}

void DockWidgetMesh2d::on_pushButton_3_clicked()
{
    Q_EMIT sig_command(QStringLiteral("meshClear"));
}

void DockWidgetMesh2d::on_pushButton_2_clicked()
{
    Q_EMIT sig_pickAtCad(2, 1, pickWord);
}

void DockWidgetMesh2d::pointPicked(QString word, QList<QPointF>* points, int)
{
    // The answer after the first point is ignored; the second sets the size.
    if (word != pickWord || !points || points->size() != 2)
        return;
    // Points (0,0) and (3,4) give a length of 5. Two picks on the same spot give 0, which
    // on_pushButton_clicked then refuses.
    setMeshSize(QLineF(points->first(), points->last()).length());
}
