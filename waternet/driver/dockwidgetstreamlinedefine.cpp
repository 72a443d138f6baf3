/*
 * Turns the selected name, and for two of the three titles a point picked on the drawing, into one
 * text command for the host. The add button either sends the command at once or sets picking and
 * asks for a point; pointPicked then completes the command when the answer arrives. The window
 * title chooses between these paths and is also the command's first field, so it must match one of
 * the constants below exactly.
 */
#include "dockwidgetstreamlinedefine.h"

#include "dockpageform.h"

#include <QListWidget>
#include <QSpacerItem>

namespace {

const QString pickWord = QStringLiteral("pickforAddRiverSection");
const QString sectionsTitle = QStringLiteral("设置河道断面");
const QString structuresTitle = QStringLiteral("设置过流建筑物");
const QString conditionsTitle = QStringLiteral("设置边界条件");

} // namespace

DockWidgetStreamlineDefine::DockWidgetStreamlineDefine(QString title, QWidget* parent) : GvDockWidget(parent)
{
    using namespace dockPageForm;
    resize(290, 508);
    setWindowTitle(QStringLiteral("DockWidget"));
    QGridLayout* grid = contents(this);
    grid->setContentsMargins(3, 3, 3, 12);
    listWidget = place<QListWidget>(grid, "listWidget", 0, 0, 1, 3);
    grid->addItem(new QSpacerItem(265, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0, 1, 1);
    place<QPushButton>(grid, "pushButton_2", 1, 1, 1, 1, QStringLiteral("结束"));
    place<QPushButton>(grid, "pushButton", 1, 2, 1, 1, QStringLiteral("添加到河道>"))->setMinimumWidth(120);
    // Slots are bound by the object names of child widgets, so both buttons must exist before this
    // call.
    QMetaObject::connectSlotsByName(this);
    setObjectName(QStringLiteral("dock_StreamlineDefine"));
    setWindowTitle(title);
}

void DockWidgetStreamlineDefine::loadListNames(QList<QString> names)
{
    listWidget->clear();
    listWidget->addItems(names);
}

bool DockWidgetStreamlineDefine::takesPoint() const
{
    return windowTitle() == sectionsTitle || windowTitle() == structuresTitle;
}

void DockWidgetStreamlineDefine::on_pushButton_clicked()
{
    if (listWidget->count() == 0) {
        Q_EMIT sig_msg(QStringLiteral("没有数据,"));
        return;
    }
    const QListWidgetItem* current = listWidget->currentItem();
    if (!current) {
        Q_EMIT sig_msg(QStringLiteral("先选择行,"));
        return;
    }
    if (takesPoint()) {
        // Set before the signal goes out, so an answer delivered while the signal is still being
        // handled is accepted.
        picking = true;
        Q_EMIT sig_pickAtCad(1, 0, pickWord);
    } else if (windowTitle() == conditionsTitle) {
        Q_EMIT sig_command(windowTitle() + QStringLiteral(",") + current->text());
    }
}

void DockWidgetStreamlineDefine::on_pushButton_2_clicked()
{
    hide();
}

void DockWidgetStreamlineDefine::hideEvent(QHideEvent* event)
{
    picking = false;   // a page put away answers no pick it asked for before
    GvDockWidget::hideEvent(event);
}

void DockWidgetStreamlineDefine::pointPicked(QString word, QList<QPointF>* points, int)
{
    if (word != pickWord || !picking || !points || points->isEmpty())
        return;
    // One request takes one answer, even if the checks below then drop it. The row is read now, so
    // a selection changed since the button press is the one that counts.
    picking = false;
    const QListWidgetItem* current = listWidget->currentItem();
    if (listWidget->count() == 0 || !current || !takesPoint())
        return;
    const QPointF p = points->first();
    // Six significant digits are sent: 1234.5678 becomes 1234.57.
    Q_EMIT sig_command(windowTitle() + QStringLiteral(",") + current->text() + QStringLiteral(",")
                       + QString::number(p.x(), 'g', 6) + QStringLiteral(",") + QString::number(p.y(), 'g', 6));
}
