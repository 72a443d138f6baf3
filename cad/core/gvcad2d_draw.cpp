// Drawing commands: the editor's side of drawing a new item point by point.
// The item class decides how many points it takes and how it shows itself
// while drawn; the editor makes the item, feeds it the points, and on
// completion keeps it as one undo step or throws it away.
#include "gvcad2d.h"

#include "gvcaditem.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvglobal.h"
#include "gvmsg.h"

#include <QGraphicsScene>
#include <QInputDialog>

namespace {

const QString terravexTitle = QStringLiteral("Terravex");
const QString textLabel = QStringLiteral("文字=");

} // namespace

// Needs both a known type id and a registered class. Several pick commands ask this before they
// start, so the user does not pick lines for an item that cannot be made.
bool GvCAD2d::itemClassAvailable(int type)
{
    if (GvCadItems::isItemType(type) && GvCadItemRegistry::isRegistered(type))
        return true;
    const QString name = GvCadItems::typeName(type);
    // The bracketed name is left out when typeName() is empty, so a nameless type 7 reads
    // 对象类型7尚未提供.
    msg() << QStringLiteral("对象类型%1%2尚未提供,命令不执行")
                 .arg(type)
                 .arg(name.isEmpty() ? QString() : QStringLiteral("(%1)").arg(name));
    return false;
}

// Does nothing while another command runs. On success drawItem holds the new item until
// draw_Complete() keeps it or dropDrawItem() deletes it.
void GvCAD2d::draw_Begin(int type, QString text)
{
    if (!isIdle())
        return;
    if (!itemClassAvailable(type))
        return;
    drawItem = GvCadItems::newItem(type, text);
    if (!drawItem)
        return;
    // 3. In the scene for its rubber shape; journaled only when kept.
    getScene()->addItem(drawItem);
    // The snap record is reset before the state changes to CommandDraw, so a new drawing does not
    // start with the point count or tracking marks of the last one.
    snap.drawType = drawItem->GetType();
    snap.drawCount = 0;
    snap.trackPixels.clear();
    snap.trackPoints.clear();
    snap.trackLines.clear();
    snap.lastPoint = QPointF(0, 0);
    setCommandState(CommandDraw);
    viewport()->setFocus(Qt::OtherFocusReason);
    info() << QStringLiteral("输入x,y坐标(或者用鼠标点击)");
    viewport()->setCursor(crossCursor);
}

// Ends the draw command for both outcomes. Without an item it still puts cursor, state and snap
// record back.
void GvCAD2d::draw_Complete()
{
    // 1., 2.
    if (drawItem) {
        GvCadItem* item = drawItem;
        // Cleared before drawComplete() so that isBeingDrawn() answers false for the item while it
        // is completed and journaled.
        drawItem = nullptr;
        if (item->drawComplete()) {
            addItem(item, true);
        } else {
            // dropDrawItem() works on the member, so the refused item has to be put back first.
            drawItem = item;
            dropDrawItem();
        }
    }
    viewport()->setCursor(Qt::ArrowCursor);
    setCommandState(CommandIdle);
    viewport()->update();
    // Minus one marks no drawing, because 0 is a valid type: drawText() uses it.
    snap.drawType = -1;
    snap.trackPixels.clear();
    snap.trackPoints.clear();
    snap.trackLines.clear();
    snap.lastPoint = QPointF(0, 0);
    info();
}

// Takes the drawn item out of the scene, selection, snap record and journal, then deletes it. The
// delete has to come last, since a pointer left in one of those places would dangle.
void GvCAD2d::dropDrawItem()
{
    GvCadItem* item = drawItem;
    // Cleared first: taking a selected item out of a QGraphicsScene emits selectionChanged, and a
    // handler run from there should not find the item as still being drawn.
    drawItem = nullptr;
    if (!item)
        return;
    if (item->scene())
        item->scene()->removeItem(item);
    // A selection made while drawing, or the last snap, may hold it; the
    // journal should not, but whatever path journaled it, it leaves.
    selectedItems.removeAll(item);
    if (snap.snapItem == item) {
        snap.snapItem = nullptr;
        snap.snapText = nullptr;
        snap.snapped = false;
    }
    undoJournal->forget(item);
    delete item;
}

bool GvCAD2d::isBeingDrawn(const QGraphicsItem* item) const
{
    // Children count as well, so removeItem() and removeSelected() leave a part of the unfinished
    // item alone just like the item itself. A null argument gives false.
    return drawItem && item && (item == drawItem || drawItem->isAncestorOf(item));
}

// Gets a text that is not blank, from the caller or from a dialog. A text that already has visible
// characters is kept and no dialog opens. On false the starters do not begin drawing.
bool GvCAD2d::askText(QString& text, const QString& label, const QString& preset,
                      const QString& title)
{
    if (!text.trimmed().isEmpty())
        return true;
    QInputDialog dialog(this);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(preset);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return false;
    // Stored as typed, since trimming serves the blank test alone: " A " keeps its spaces and
    // passes, three spaces fail. A cancel has returned above without touching the text.
    text = dialog.textValue();
    return !text.trimmed().isEmpty();
}

// --- starters ---------------------------------------------------------------

void GvCAD2d::drawText(QString text)
{
    if (askText(text, textLabel, QString(), terravexTitle))
        draw_Begin(0, text);
}

// The one-line starters differ in the type id and text they hand to draw_Begin(), which makes the
// idle and class checks for them.
void GvCAD2d::drawLine() { draw_Begin(1, QString()); }
void GvCAD2d::drawArc() { draw_Begin(2, QString()); }
void GvCAD2d::drawCircl() { draw_Begin(3, QString()); }
void GvCAD2d::drawPLine() { draw_Begin(4, QString()); }
void GvCAD2d::drawDim() { draw_Begin(5, QString()); }
void GvCAD2d::drawDimX() { draw_Begin(6, QString()); }
void GvCAD2d::drawDimY() { draw_Begin(7, QString()); }
void GvCAD2d::drawRect() { draw_Begin(8, QString()); }
void GvCAD2d::drawCircleZone() { draw_Begin(9, QString()); }
void GvCAD2d::drawPolygon() { draw_Begin(10, QString()); }
void GvCAD2d::drawRectZone() { draw_Begin(11, QString()); }
void GvCAD2d::drawSpline() { draw_Begin(12, QString()); }
void GvCAD2d::drawLevel() { draw_Begin(13, QString()); }
void GvCAD2d::drawRuler() { draw_Begin(14, QString()); }
void GvCAD2d::drawDimAng() { draw_Begin(15, QString()); }
void GvCAD2d::drawBeamLine() { draw_Begin(16, QString()); }
void GvCAD2d::drawMeshLine() { draw_Begin(17, QString()); }

void GvCAD2d::drawSeepH(double h)
{
    // Six significant digits: 12.3456789 is passed as 12.3457 and 1234567 as 1.23457e+06, so
    // whatever reads the text must accept an exponent.
    draw_Begin(18, QString::number(h, 'g', 6));
}

void GvCAD2d::drawSeepHt(QString text) { draw_Begin(19, text); }
void GvCAD2d::drawSeepP() { draw_Begin(20, QString()); }
void GvCAD2d::drawLoadq() { draw_Begin(21, QString()); }

void GvCAD2d::drawText1p(QString text)
{
    if (askText(text, textLabel, QString(), terravexTitle))
        draw_Begin(22, text);
}

void GvCAD2d::drawSeepHxy() { draw_Begin(23, QString()); }
void GvCAD2d::drawAnchor() { draw_Begin(24, QString()); }
void GvCAD2d::drawLoadY() { draw_Begin(25, QString()); }
void GvCAD2d::drawLoadWaterPresure() { draw_Begin(26, QString()); }
void GvCAD2d::drawBoundFix() { draw_Begin(27, QString()); }
void GvCAD2d::drawBoundFixNormal() { draw_Begin(28, QString()); }
void GvCAD2d::drawLoadF() { draw_Begin(29, QString()); }
void GvCAD2d::drawSeepHH(QString text) { draw_Begin(30, text); }
void GvCAD2d::drawFixPoint() { draw_Begin(38, QString()); }
void GvCAD2d::drawJiao() { draw_Begin(39, QString()); }
void GvCAD2d::drawBaseLine() { draw_Begin(48, QString()); }
void GvCAD2d::drawRWall() { draw_Begin(49, QString()); }
void GvCAD2d::drawRetainingWall() { draw_Begin(50, QString()); }
void GvCAD2d::drawSlopeSoftline() { draw_Begin(51, QString()); }
void GvCAD2d::drawSlopeDim() { draw_Begin(52, QString()); }

void GvCAD2d::drawSlopeSeepLine(QString name)
{
    if (askText(name, QStringLiteral("浸润线名称="), QStringLiteral("设计水位"), terravexTitle))
        draw_Begin(53, name);
}

void GvCAD2d::drawSlopeRebar() { draw_Begin(55, QString()); }
void GvCAD2d::drawSlopePole() { draw_Begin(56, QString()); }
void GvCAD2d::drawSlopeBaseLevel() { draw_Begin(57, QString()); }
void GvCAD2d::drawSlopeDimNot() { draw_Begin(58, QString()); }
void GvCAD2d::drawWaterDynamicLoad() { draw_Begin(62, QString()); }
void GvCAD2d::drawWaveLoad() { draw_Begin(63, QString()); }
void GvCAD2d::drawSoilLoad(int type) { draw_Begin(type, QString()); }
void GvCAD2d::drawMassZone() { draw_Begin(70, QString()); }
void GvCAD2d::drawMassZoneT1T2() { draw_Begin(71, QString()); }
void GvCAD2d::drawGateWallTopLevel() { draw_Begin(72, QString()); }
void GvCAD2d::drawGateTopLevel() { draw_Begin(73, QString()); }
void GvCAD2d::drawAiLine() { draw_Begin(80, QString()); }

void GvCAD2d::drawPointH(QString text)
{
    if (askText(text, QStringLiteral("固定水头H(m)="), QString(), GvGlobal::AppName))
        draw_Begin(90, text);
}

void GvCAD2d::drawPointQ(QString text)
{
    if (askText(text, QStringLiteral("流量Q(m3/s)="), QString(), GvGlobal::AppName))
        draw_Begin(91, text);
}

void GvCAD2d::drawWNBc(QString text) { draw_Begin(92, text); }
// The factory takes a text beside the type, so the kind travels as decimal digits.
void GvCAD2d::drawGraph(int kind) { draw_Begin(94, QString::number(kind)); }
void GvCAD2d::drawPointPos(QString text) { draw_Begin(95, text); }
void GvCAD2d::drawGraphM(int kind) { draw_Begin(96, QString::number(kind)); }
void GvCAD2d::drawValueGrid_thick() { draw_Begin(111, QString()); }
void GvCAD2d::drawValueGrid_seepK() { draw_Begin(112, QString()); }
void GvCAD2d::drawValueGrid_seepKxKy() { draw_Begin(113, QString()); }
void GvCAD2d::drawUndrainBc() { draw_Begin(481, QString()); }
void GvCAD2d::drawPole() { draw_Begin(561, QString()); }
