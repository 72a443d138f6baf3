/*
 * Gives the drawing view its scene, selection, picking, navigation and painted overlay. Mouse
 * presses are sorted by two shared states: viewState (rubber band, pan, zoom box) and commandState
 * (idle, picking, other commands). Selection lives in the scene's own flags; slot_selectionChanged
 * copies it into selectedItems and ends a running pick once enough items are in, so code that
 * changes the flags has to call it afterwards. Navigation calls end in viewEvent, and messages
 * leave through sig_msg with a kind and a text.
 */
#include "gvcad2dbase.h"

#include "gvcaditem.h"
#include "gvcadpick.h"
#include "gvmsg.h"
#include "options.h"

#include <QBitmap>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const double farBound = 100000.0;   // checkBound: span and distance refused
const double nearBound = 10000.0;   // checkBound: distance warned about
const double minPixelSpan = 1e-7;   // zoom box: scene units per pixel at the deepest zoom
const double minBoxWidth = 0.0001;  // zoom box: narrowest area shown

// The rectangle spanned by the items' nodes (scene coordinates); with no
// node the rectangle from (-1e30, -1e30) of width and height 2e30.
QRectF nodeBounds(const QList<GvCadItem*>& items)
{
    // The bounds start inside out, so the first node replaces all four: (3, 7) gives x0 = x1 = 3
    // and y0 = y1 = 7.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (GvCadItem* item : items) {
        const QList<QPointF> points = item->GetCoor(false);
        for (const QPointF& p : points) {
            x0 = std::min(x0, p.x());
            y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x());
            y1 = std::max(y1, p.y());
        }
    }
    // Without nodes the corners are still swapped, and normalized() turns them into a huge valid
    // rectangle. Callers cannot recognise an empty list by isEmpty() or isValid().
    return QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized();
}

QString number6(double v)
{
    // Six significant digits, not six decimals: 123456.7 becomes 123457, and 1234567 becomes
    // 1.23457e+06.
    return QString::number(v, 'g', 6);
}

} // namespace

// --- construction and messages -------------------------------------------

GvCAD2dBase::GvCAD2dBase(QWidget* parent) : QGraphicsView(parent)
{
    // The view is the scene's parent and deletes it, which is why the destructor has nothing to
    // do.
    cadScene = new QGraphicsScene(this);
    setScene(cadScene);
    // The view no longer restores the painter between items, so an item that changes the painter's
    // state in a lasting way affects the items painted after it.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    cadScene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    cadScene->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->setUpdatesEnabled(true);
    // A fixed rectangle keeps the scroll range from following the items; view_zoomAll replaces it
    // with one fitted to the drawing.
    setSceneRect(-3000, -3000, 6000, 6000);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    // Read once: a changed option shows in views made later.
    QColor background = options::getOption_cad(QStringLiteral("背景颜色(新窗口生效)")).value<QColor>();
    if (!background.isValid())
        background = Qt::black;
    // The view's own brush takes precedence over the black one set on the scene above.
    setBackgroundBrush(QBrush(background, Qt::SolidPattern));
    crossCursor = makeCursor(Qt::white, 1);
}

GvCAD2dBase::~GvCAD2dBase() = default;

QGraphicsScene* GvCAD2dBase::getScene() const
{
    return cadScene;
}

GvMessage1 GvCAD2dBase::msg()
{
    return GvMessage1(0, this);
}

GvMessage1 GvCAD2dBase::info()
{
    // Kind 1 carries the prompt of the running command, while msg() sends kind 0. A bare info()
    // with no text streamed in clears the prompt.
    return GvMessage1(1, this);
}

void GvCAD2dBase::sendMessage(int kind, const QString& text)
{
    Q_EMIT sig_msg(kind, text);
}

void GvCAD2dBase::slot_info(QString text)
{
    Q_EMIT sig_msg(0, text);
}

void GvCAD2dBase::info_Scroll(QString text)
{
    Q_EMIT sig_msg(0, text);
}

// --- mouse ------------------------------------------------------------------

void GvCAD2dBase::mouseMoveEvent(QMouseEvent* event)
{
    // The base class goes first because a hand drag scrolls the view there; mapToScene below then
    // uses the new scroll position.
    QGraphicsView::mouseMoveEvent(event);
    mousePixel = event->position().toPoint();
    mousePoint = mapToScene(mousePixel);
    // The open band or zoom box follows the mouse.
    if (viewState == ViewRubberBand || (viewState == ViewZoomBox && zoomCorners == 1))
        viewport()->update();
}

void GvCAD2dBase::mouseReleaseEvent(QMouseEvent* event)
{
    // Band and zoom box work with two separate clicks, so a release means nothing to them and is
    // dropped.
    if (viewState == ViewPan)
        QGraphicsView::mouseReleaseEvent(event);   // ends the hand drag
}

void GvCAD2dBase::mousePressEvent(QMouseEvent* event)
{
    // update() only schedules the repaint, so it shows the state as it is after this press has
    // been handled.
    viewport()->update();
    const QPoint pixel = event->position().toPoint();
    const QPointF point = mapToScene(pixel);

    // 1. Right button: complete the pick, deselect, or cancel the view state.
    if (event->button() == Qt::RightButton) {
        mouseRightButton();
        return;
    }
    // 2. Pan: the hand drag.
    if (viewState == ViewPan) {
        // Only a pan passes the press to QGraphicsView. Elsewhere its built-in click selection
        // would interfere with the picking done below.
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // 3. Zoom box: first corner, then the second one zooms.
    if (viewState == ViewZoomBox) {
        if (zoomCorners == 0) {
            pressPixel = pixel;
            pressPoint = point;
            zoomCorners = 1;
        } else {
            // The zoom may be refused as too deep or too narrow; the box is closed either way.
            view_zoomRectEnd(pressPixel, pixel);
            zoomCorners = 0;
            setViewIdle();
        }
        return;
    }
    // The type list applies only while a pick is running; otherwise the pointer is null.
    const QList<int>* filter = commandState == CommandPickItems ? &pick.types : nullptr;
    // 4. The second click of a rubber band selects.
    if (viewState == ViewRubberBand) {
        // The selection is made first, then read back: slot_selectionChanged may already complete
        // a running pick here if the band caught enough items.
        pick_inRect(this, pressPoint, point, filter, event->modifiers());
        slot_selectionChanged();
        viewState = ViewIdle;
        bandClicks = 0;
        return;
    }
    // 5. Idle: a click on an item picks it, a click elsewhere opens a band.
    if (viewState == ViewIdle && (commandState == CommandIdle || commandState == CommandPickItems)) {
        if (pick_atPoint(this, pixel, filter, event->modifiers())) {
            slot_selectionChanged();
        } else {
            bandClicks = 1;
            pressPixel = pixel;
            pressPoint = point;
            viewState = ViewRubberBand;
        }
    }
}

void GvCAD2dBase::wheelEvent(QWheelEvent* event)
{
    const QPoint d = event->angleDelta();
    // Sideways movement counts only when there is no vertical one. The amount is ignored, so each
    // event is one step, and a step up followed by a step down restores the scale.
    const int delta = d.y() != 0 ? d.y() : d.x();
    scaleView(delta > 0 ? wheelStep : 1.0 / wheelStep);
    event->accept();
}

void GvCAD2dBase::mouseRightButton()
{
    // An open view state is cancelled before anything else. A right click during a band therefore
    // only closes the band and leaves the pick running; the next one completes the pick.
    if (viewState != ViewIdle)
        setViewIdle();
    else if (commandState == CommandPickItems)
        pickItem_complete(&pick);
    else
        setSelection(0);
}

// --- painting ---------------------------------------------------------------

void GvCAD2dBase::paintEvent(QPaintEvent* event)
{
    // The scene is painted first and its painter finished; the second painter then draws on top in
    // viewport pixels, so marker and text keep their size at every zoom.
    QGraphicsView::paintEvent(event);

    QPainter painter(viewport());
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);

    // Axis marker at the origin, y drawn upwards as the user sees it.
    const QPoint o = mapFromScene(QPointF(0, 0));
    painter.drawLine(o, o + QPoint(50, 0));
    painter.drawLine(o, o + QPoint(0, -50));
    painter.drawText(o + QPoint(50, -6), tr("x"));
    painter.drawText(o + QPoint(6, -50), tr("y"));
    painter.drawText(QPoint(0, viewport()->height() - 2), coordinateText);

    if (viewState == ViewPan)
        return;
    // A zoom box is drawn only after its first corner, because until then pressPixel still belongs
    // to an earlier click.
    if (viewState == ViewRubberBand || (viewState == ViewZoomBox && zoomCorners == 1)) {
        painter.setBrush(QColor(100, 255, 0, 65));
        painter.drawRect(QRect(pressPixel, mousePixel).normalized());
    }
}

// --- navigation -------------------------------------------------------------

void GvCAD2dBase::viewEvent() {}

void GvCAD2dBase::viewSetFocus()
{
    viewport()->setFocus();
}

void GvCAD2dBase::view_fitView(double x, double y, double w, double h)
{
    fitInView(QRectF(x, y, w, h), Qt::KeepAspectRatio);
    viewEvent();
}

void GvCAD2dBase::scaleView(double factor)
{
    QTransform t = transform();
    t.scale(factor, factor);
    // The unit square's mapped width is the scale the view would get: scale 2 with factor 1.5
    // gives 3. Beyond a limit only steps leading further out are refused, so a view that a fit
    // took past it can still be zoomed back.
    const double s = t.mapRect(QRectF(0, 0, 1, 1)).width();
    if ((s < minScale && factor < 1.0) || (s > maxScale && factor > 1.0))
        return;
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    scale(factor, factor);
    viewEvent();
    viewport()->update();
}

void GvCAD2dBase::view_zoomAll()
{
    if (cadScene->items().isEmpty() || viewState != ViewIdle)
        return;
    QRectF r = cadScene->itemsBoundingRect();
    // A single vertical line has width 0, and its margin below would be 0 too. One unit keeps the
    // rectangle from being empty, which fitInView cannot scale to.
    if (r.width() == 0)
        r.setWidth(1);
    if (r.height() == 0)
        r.setHeight(1);
    // A margin of 2% on each side: a width of 100 gives gx = 2 and a fitted width of 104.
    const double gx = r.width() / 50;
    const double gy = r.height() / 50;
    r.adjust(-gx, -gy, gx, gy);
    // Room to pan. The scene rectangle is set before fitting: the fit
    // centres on the drawing only within the scroll range it allows.
    const double m = std::max(r.width(), r.height());
    // The longer side sets the room on both axes, so a thin drawing can be panned as far across as
    // along. For 104 by 52, m is 104 and the scene rectangle becomes 2184 by 2132.
    setSceneRect(r.adjusted(-10 * m, -10 * m, 10 * m, 10 * m));
    fitInView(r, Qt::KeepAspectRatio);
    viewEvent();
}

void GvCAD2dBase::view_zoomRectBegin()
{
    if (viewState != ViewIdle)
        return;
    zoomCorners = 0;
    viewState = ViewZoomBox;
    viewport()->setCursor(Qt::UpArrowCursor);
    viewEvent();
}

void GvCAD2dBase::view_zoomRectEnd(QPoint p1, QPoint p2)
{
    // Measures one viewport pixel in scene units; once that is below the limit, no further box
    // zoom is made.
    if (QLineF(mapToScene(QPoint(0, 0)), mapToScene(QPoint(1, 0))).length() < minPixelSpan)
        return;
    // Either diagonal gives the same area.
    const QRectF area = QRectF(mapToScene(p1), mapToScene(p2)).normalized();
    // Two clicks on the same spot give width 0 and leave the view as it is.
    if (area.width() < minBoxWidth)
        return;
    fitInView(area, Qt::KeepAspectRatio);
    viewEvent();
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
}

void GvCAD2dBase::view_panBegin()
{
    viewState = ViewPan;
    setDragMode(QGraphicsView::ScrollHandDrag);
    // A drag must not select; remember what was selectable to restore it.
    const QList<QGraphicsItem*> all = cadScene->items();
    for (QGraphicsItem* item : all) {
        if (item->flags() & QGraphicsItem::ItemIsSelectable) {
            // Only items that were selectable are recorded, so the others stay unselectable after
            // the pan. Starting a pan again keeps the first record, since nothing is selectable by
            // then.
            panLocked.insert(item);
            item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }
    }
    viewEvent();
}

void GvCAD2dBase::setViewIdle()
{
    if (viewState == ViewPan) {
        const QList<QGraphicsItem*> all = cadScene->items();
        // Undo and redo can take items out of the scene during a pan. Recorded pointers are
        // therefore only compared with the items present now, and not followed before that.
        const QSet<QGraphicsItem*> present(all.cbegin(), all.cend());
        for (QGraphicsItem* item : all) {
            if (panLocked.contains(item))
                item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        }
        panLocked.clear();
        setDragMode(QGraphicsView::NoDrag);
        // Unselectable items lost their selection; give it back to the
        // selected items still in the scene.
        for (GvCadItem* item : std::as_const(selectedItems)) {
            if (present.contains(item))
                item->setSelected(true);
        }
    }
    viewState = ViewIdle;
    zoomCorners = 0;
    bandClicks = 0;
    // Leaving the hand drag resets the viewport cursor, so the one matching the command still
    // running is set after it.
    if (commandState == CommandIdle)
        viewport()->setCursor(Qt::ArrowCursor);
    else if (commandState == CommandPickItems)
        viewport()->setCursor(Qt::UpArrowCursor);
    else
        viewport()->setCursor(Qt::CrossCursor);
    viewport()->update();
}

// --- selection and picking ----------------------------------------------------

void GvCAD2dBase::setSelection(int what)
{
    // 0 deselects and 1 selects everything selectable; another value leaves the flags alone and
    // only rebuilds selectedItems.
    if (what == 0 || what == 1) {
        const QList<QGraphicsItem*> all = cadScene->items();
        for (QGraphicsItem* item : all)
            item->setSelected(what == 1);
    }
    slot_selectionChanged();
    viewport()->update();
}

void GvCAD2dBase::setSelection(QList<int>& types)
{
    // The given types replace the old selection, so an empty list deselects everything.
    const QList<QGraphicsItem*> all = cadScene->items();
    for (QGraphicsItem* item : all)
        item->setSelected(false);
    for (GvCadItem* item : GvItems()) {
        if (types.contains(item->GetType()))
            item->setSelected(true);
    }
    slot_selectionChanged();
    viewport()->update();
}

void GvCAD2dBase::slot_selectionChanged()
{
    selectedItems.clear();
    const QList<QGraphicsItem*> selected = cadScene->selectedItems();
    for (QGraphicsItem* item : selected) {
        // The cast compares type(), not the class, so a GvCadItem subclass must keep
        // GvCadItem::Type to be listed; kinds are told apart by GetType().
        if (GvCadItem* cad = qgraphicsitem_cast<GvCadItem*>(item))
            selectedItems.append(cad);
    }
    if (commandState == CommandPickItems && selectedItems.size() >= pick.countLimit)
        pickItem_complete(&pick);
}

void GvCAD2dBase::pickItem_begin()
{
    // The fields of pick must be filled in beforehand: setSelection(0) below already compares the
    // emptied selection with countLimit, and a limit of 0 would end the pick at once.
    info() << QStringLiteral("选择对象");
    commandState = CommandPickItems;
    viewport()->setCursor(Qt::UpArrowCursor);
    setSelection(0);
}

void GvCAD2dBase::pickItem_complete(GVCAD::StructItemPick* record)
{
    info();   // clears the prompt
    // Only a running pick takes the selection; a completion called without
    // one (a zone build from the current selection) keeps the list it holds.
    const bool running = commandState == CommandPickItems;
    // The state goes idle before items are deselected, so a selection update caused by that cannot
    // complete the pick a second time.
    commandState = CommandIdle;
    viewport()->setCursor(Qt::ArrowCursor);
    if (!record)
        return;
    if (running)
        record->picked = selectedItems;
    // Done after picked has taken the list. selectedItems is emptied by hand because
    // slot_selectionChanged is not called here.
    if (!record->keepSelection) {
        const QList<QGraphicsItem*> all = cadScene->items();
        for (QGraphicsItem* item : all)
            item->setSelected(false);
        selectedItems.clear();
    }
}

// --- item lists and bounds ------------------------------------------------------

QList<GvCadItem*> GvCAD2dBase::GvItems()
{
    QList<GvCadItem*> out;
    // The scene lists items topmost first, with children as entries of their own beside their
    // parents.
    const QList<QGraphicsItem*> all = cadScene->items();
    for (QGraphicsItem* item : all) {
        if (GvCadItem* cad = qgraphicsitem_cast<GvCadItem*>(item))
            out.append(cad);
    }
    return out;
}

QList<GvCadItem*> GvCAD2dBase::GvItems(int type)
{
    QList<GvCadItem*> out;
    for (GvCadItem* item : GvItems()) {
        if (item->GetType() == type)
            out.append(item);
    }
    return out;
}

QList<GvCadItem*> GvCAD2dBase::GvItems(QList<int> types)
{
    QList<GvCadItem*> all = GvItems();
    return GvItems(all, types);
}

QList<GvCadItem*> GvCAD2dBase::GvItems(QList<GvCadItem*>& items, QList<int>& types)
{
    // Keeps the order of the input. An empty type list matches nothing here, unlike in
    // toByteArray, where it means all items.
    QList<GvCadItem*> out;
    for (GvCadItem* item : items) {
        if (types.contains(item->GetType()))
            out.append(item);
    }
    return out;
}

int GvCAD2dBase::getNumofItems()
{
    // Counts every scene item, including those GvItems() leaves out.
    return cadScene->items().size();
}

QRectF GvCAD2dBase::getItemsBoundRect_scene()
{
    return cadScene->itemsBoundingRect();
}

QRectF GvCAD2dBase::getItemsBoundRect()
{
    // Uses the items' nodes, whereas getItemsBoundRect_scene uses their bounding rectangles, which
    // may include more than the nodes.
    return nodeBounds(GvItems());
}

QRectF GvCAD2dBase::getItemsBoundRect1(QList<int> types)
{
    return nodeBounds(GvItems(types));
}

QRectF GvCAD2dBase::getItemsBoundRect(QList<int> types)
{
    QList<GvCadItem*> kept;
    for (GvCadItem* item : GvItems()) {
        // Here the types are left out, the opposite of getItemsBoundRect1, and hidden items are
        // skipped as well.
        if (item->isVisible() && !types.contains(item->GetType()))
            kept.append(item);
    }
    return nodeBounds(kept);
}

bool GvCAD2dBase::checkBound()
{
    const QRectF r = cadScene->itemsBoundingRect();
    const double w = r.width();
    const double h = r.height();
    // Span is tested apart from distance: a drawing from x = -60000 to 60000 reaches only 60000
    // from the origin but spans 120000 and is refused.
    if (w > farBound || h > farBound) {
        GvMsg::msg(QStringLiteral("错误:图形跨度范围太大,长度=%1,高度=%2;").arg(number6(w), number6(h)),
                   false);
        return false;
    }
    // The largest distance of an edge from either axis. For x from -20000 to 5000 and a small y
    // range it is 20000, which brings the warning but still returns true.
    const double reach = std::max({std::abs(r.x()), std::abs(r.x() + w), std::abs(r.y()),
                                   std::abs(r.y() + h)});
    if (reach > farBound) {
        GvMsg::msg(QStringLiteral("错误:图形离原点太远(>100,000.0),请平移到原点(0,0)附近再计算."),
                   false);
        return false;
    }
    if (reach > nearBound) {
        GvMsg::msg(QStringLiteral("警告:图形离原点较远(>10,000.0),有效数字减少将影响计算精度."),
                   false);
    }
    return true;
}

QCursor GvCAD2dBase::makeCursor(const QColor& color, int form)
{
    const int size = 89;
    const int mid = 45;
    QPixmap pixmap(size, size);
    // The pixmap is one solid colour; the mask alone gives the cursor its shape, with color1
    // pixels visible and color0 pixels transparent.
    pixmap.fill(color);
    QBitmap mask(size, size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::color1);
    p.setBrush(Qt::NoBrush);   // a bitmap painter fills with color0 by default
    // Form 1 is the cross alone, 2 the box alone, and 0 both, with the box centred on the
    // crossing.
    if (form == 0 || form == 1) {
        p.drawLine(0, mid, size - 1, mid);
        p.drawLine(mid, 0, mid, size - 1);
    }
    if (form == 0 || form == 2)
        p.drawRect(40, 40, 10, 10);   // outline, pixels 40..50
    // The painter has to be finished with the mask before the mask is handed to the pixmap.
    p.end();
    pixmap.setMask(mask);
    return QCursor(pixmap);
}
