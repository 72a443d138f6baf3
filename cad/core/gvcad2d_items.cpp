// Item management of the editor: adding and removing items with their
// undo entries, the builders that make items from coordinates, and the
// two text-height operations.
#include "gvcad2d.h"

#include "gvcaditem.h"
#include "gvcaditem0_text.h"
#include "gvcaditem10_polygon.h"
#include "gvcaditem12_spline.h"
#include "gvcaditem1_line.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem2_arc.h"
#include "gvcaditem3_circle.h"
#include "gvcaditem4_pline.h"
#include "gvcaditems.h"
#include "gvcaditemtree.h"
#include "gvcadundo.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QLineF>
#include <QMetaObject>
#include <QSet>
#include <QtMath>

#include <cmath>

namespace {

// Type ids of the result items the builders make through the factory.
constexpr int typeContour = 31;
constexpr int typeArrowField = 32;
constexpr int typeTextGroup = 34;
constexpr int typeNumGroup = 35;

// A result item by type id. Without its class the editor says so on one
// message line and the caller adds nothing.
GvCadItem* newResultItem(GvCAD2d* view, int type, const QString& text)
{
    GvCadItem* item = GvCadItems::newItem(type, text);
    if (!item)
        view->msg() << QStringLiteral("图元类型%1(%2)不可用").arg(type).arg(GvCadItems::typeName(type));
    return item;
}

// The result classes offer their setters as invokable methods, so the
// editor reaches them by name without their headers. A class that lacks
// one is reported like a missing class.
bool invokeOn(GvCAD2d* view, GvCadItem* item, const char* method, QGenericArgument a0,
              QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument(),
              QGenericArgument a3 = QGenericArgument(), QGenericArgument a4 = QGenericArgument(),
              QGenericArgument a5 = QGenericArgument())
{
    if (QMetaObject::invokeMethod(item, method, Qt::DirectConnection, a0, a1, a2, a3, a4, a5))
        return true;
    view->msg() << QStringLiteral("图元类型%1(%2)没有%3")
                       .arg(item->GetType())
                       .arg(GvCadItems::typeName(item->GetType()))
                       .arg(QString::fromLatin1(method));
    return false;
}

// The name of a group, the variable name or load id of a contour; false
// when the class does not offer the getter.
bool invokeReturning(GvCadItem* item, const char* method, QString& result)
{
    return QMetaObject::invokeMethod(item, method, Qt::DirectConnection, Q_RETURN_ARG(QString, result));
}

bool invokeReturning(GvCadItem* item, const char* method, int& result)
{
    return QMetaObject::invokeMethod(item, method, Qt::DirectConnection, Q_RETURN_ARG(int, result));
}

// Algorithm B of the group builders: the first group of the type with the
// name, made and added (one undo step) when there is none.
void addToGroup(GvCAD2d* view, int type, const QString& name, QPointF p, const QString& text)
{
    GvCadItem* group = nullptr;
    for (GvCadItem* item : view->GvItems(type)) {
        QString itemName;
        if (invokeReturning(item, "getName", itemName) && itemName == name) {
            group = item;
            break;
        }
    }
    if (!group) {
        group = newResultItem(view, type, name);
        if (!group)
            return;
        view->addItem(group, true);
    }
    // A text added to an existing group is a display change: not journaled.
    if (!invokeOn(view, group, "addText", Q_ARG(QPointF, p), Q_ARG(QString, text)))
        return;
    group->make();
    group->update();
}

} // namespace

// --- adding and removing ---

void GvCAD2d::addItem(GvCadItem* item, bool newStep)
{
    if (!item)
        return;
    item->setParent(this);
    // An item drawn by a command is in the scene already.
    if (item->scene() != getScene())
        getScene()->addItem(item);
    item->update();
    if (newStep)
        undoJournal->addStep();
    undoJournal->registerItem(item, GvCadUndo::Kind::Added);
    item->setUndo(undoJournal);
    connect(item, &GvCadItem::sig_itemProperty, this, &GvCAD2d::sig_itemProperty,
            Qt::UniqueConnection);
}

void GvCAD2d::addItems(QList<GvCadItem*> items)
{
    if (items.isEmpty())
        return;
    undoJournal->addStep();
    for (GvCadItem* item : std::as_const(items))
        addItem(item, false);
}

void GvCAD2d::removeItem(GvCadItem* item)
{
    // An item of another scene or of none is left alone: journaling it
    // would let undo pull it into this scene. The item being drawn is the
    // draw command's to keep or drop.
    if (!item || item->scene() != getScene() || isBeingDrawn(item))
        return;
    getScene()->removeItem(item);
    viewport()->update();
    undoJournal->addStep();
    undoJournal->registerItem(item, GvCadUndo::Kind::Removed);
}

void GvCAD2d::removeItems(QList<GvCadItem*> items)
{
    undoJournal->addStep();
    QGraphicsScene* scene = getScene();
    for (GvCadItem* item : std::as_const(items)) {
        if (!item || item->scene() != scene || isBeingDrawn(item))
            continue;
        scene->removeItem(item);
        undoJournal->registerItem(item, GvCadUndo::Kind::Removed);
    }
    viewport()->update();
}

void GvCAD2d::removeSelected()
{
    undoJournal->addStep();
    QGraphicsScene* scene = getScene();
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    const QSet<QGraphicsItem*> selectedSet(selected.cbegin(), selected.cend());
    for (QGraphicsItem* item : selected) {
        // A child goes with its selected ancestor: taken out on its own it
        // would come back from undo without its parent.
        bool withAncestor = false;
        for (QGraphicsItem* p = item->parentItem(); p && !withAncestor; p = p->parentItem())
            withAncestor = selectedSet.contains(p);
        // The item being drawn stays with the draw command, unselected.
        if (withAncestor || isBeingDrawn(item)) {
            item->setSelected(false);
            continue;
        }
        // An item already taken out with a selected ancestor is gone.
        if (item->scene() != scene)
            continue;
        scene->removeItem(item);
        if (item->type() == GvCadItem::Type) {
            auto* cad = static_cast<GvCadItem*>(item);
            cad->setSelected(false);
            undoJournal->registerItem(cad, GvCadUndo::Kind::Removed);
        }
    }
    slot_selectionChanged();
    viewport()->update();
}

void GvCAD2d::clear()
{
    // A running command must not keep items that are about to go.
    abandonCommand();
    // Top-level items only: a child taken out on its own would come back
    // from undo without its parent.
    removeItems(GvCadItemTree::scene_topItems(getScene()));
    getScene()->clear();
    slot_selectionChanged();
}

// --- builders ---

GvCadItem* GvCAD2d::AddLine(QList<QPointF> points, QColor color, bool arrow)
{
    auto* item = new GvCadItem1_Line();
    item->SetColor(color);
    item->GetProperty()->updatePropertyValue(QStringLiteral("带箭头"), QVariant(arrow));
    item->SetNodes(&points, -1);
    addItem(item, true);
    return item;
}

GvCadItem* GvCAD2d::AddLine(double x1, double y1, double x2, double y2, QColor color, bool arrow)
{
    return AddLine(QList<QPointF>{QPointF(x1, y1), QPointF(x2, y2)}, color, arrow);
}

GvCadItem* GvCAD2d::newPLine(const QList<QPointF>& points, int ySign)
{
    auto* item = new GvCadItem4_PLine(nullptr);
    item->SetNodes(&points, ySign);
    return item;
}

GvCadItem* GvCAD2d::AddPLine(QList<QPointF>* points, int ySign)
{
    GvCadItem* item = newPLine(*points, ySign);
    addItem(item, true);
    return item;
}

void GvCAD2d::AddPLines(QList<QList<QPointF>>& lines)
{
    for (QList<QPointF>& line : lines)
        AddPLine(&line, -1);
}

GvCadItem* GvCAD2d::AddSPLine(QList<QPointF>* points, int ySign)
{
    auto* item = new GvCadItem12_Spline();
    item->SetNodes(points, ySign);
    addItem(item, true);
    return item;
}

GvCadItem* GvCAD2d::AddSPLine4p(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4, int ySign)
{
    QList<QPointF> points{QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3), QPointF(x4, y4)};
    return AddSPLine(&points, ySign);
}

GvCadItem* GvCAD2d::newCircle(double x, double y, double r)
{
    auto* item = new GvCadItem3_Circle();
    const QList<QPointF> points{QPointF(x, y), QPointF(x + r, y)};
    item->SetNodes(&points, -1);
    return item;
}

GvCadItem* GvCAD2d::addCircle(double x, double y, double r)
{
    GvCadItem* item = newCircle(x, y, r);
    addItem(item, true);
    return item;
}

namespace {

// An arc through three model points.
GvCadItem* arcThrough(const QList<QPointF>& points, QColor color)
{
    auto* item = new GvCadItem2_Arc();
    item->SetColor(color);
    item->SetNodes(&points, -1);
    return item;
}

} // namespace

GvCadItem* GvCAD2d::AddArc(double x1, double y1, double x2, double y2, double x3, double y3,
                           QColor color)
{
    GvCadItem* item = arcThrough({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)}, color);
    addItem(item, true);
    return item;
}

GvCadItem* GvCAD2d::newArc(double cx, double cy, double r, double a1, double a2)
{
    const double degree = 0.017453292519943295;
    const double end = a1 > a2 ? a2 + 360.0 : a2;   // an arc across 0 degrees
    const double mid = (a1 + end) / 2.0;
    auto at = [&](double a) { return QPointF(cx + r * std::cos(a * degree), cy + r * std::sin(a * degree)); };
    return arcThrough({at(a1), at(mid), at(end)}, QColor(Qt::white));
}

GvCadItem* GvCAD2d::AddArc(double cx, double cy, double r, double a1, double a2)
{
    GvCadItem* item = newArc(cx, cy, r, a1, a2);
    addItem(item, true);
    return item;
}

void GvCAD2d::Addpolygon(QList<QPointF> points, int lineWidth)
{
    auto* item = new GvCadItem10_Polygon(nullptr);
    item->SetNodes(&points, 1);
    item->setLinewidth(lineWidth);
    item->make();
    addItem(item, true);
}

void GvCAD2d::AddText(QString text, QPointF p1, QPointF p2, double down)
{
    auto* item = new GvCadItem0_Text(text, p1, p2);
    item->moveDown(down);
    item->make();
    addItem(item, true);
}

GvCadItem* GvCAD2d::newText1p(const QString& text, QPointF p, double height, int hAlign, double down)
{
    auto* item = new GvCadItem22_Text1p(text, p);
    item->setHAlign(hAlign);
    item->setTextHeight(height);
    item->moveDown(down);
    item->make();
    return item;
}

void GvCAD2d::AddText1p(QString text, QPointF p, double height, int hAlign, double down)
{
    addItem(newText1p(text, p, height, hAlign, down), true);
}

void GvCAD2d::AddGraphTitle(QString text, int align)
{
    const QRectF r = getItemsBoundRect_scene();
    const double a = align == 1 ? 0.5 : (align == 2 ? 1.0 : 0.0);
    // The lower edge of the drawing as the user sees it (scene y down).
    const QPointF position(r.left() + a * r.width(), r.bottom());
    const double height = std::hypot(r.width(), r.height()) / 40.0;
    AddText1p(text, position, height, align, 1.0);
}

void GvCAD2d::AddArrowField(QList<QPointF>& points, QList<double>& vx, QList<double>& vy, bool flag)
{
    GvCadItem* item = newResultItem(this, typeArrowField, QString());
    if (!item)
        return;
    if (!invokeOn(this, item, "set", Q_ARG(QList<QPointF>, points), Q_ARG(QList<double>, vx),
                  Q_ARG(QList<double>, vy), Q_ARG(int, flag ? 1 : 0))) {
        delete item;
        return;
    }
    item->make();
    addItem(item, true);
}

void GvCAD2d::AddTextGroup(QString name, QList<QPointF>& points, QList<QString>& texts)
{
    GvCadItem* group = newResultItem(this, typeTextGroup, name);
    if (!group)
        return;
    addItem(group, true);
    // The caller passes a text per point; a short text list ends the run.
    const int n = int(std::min(points.size(), texts.size()));
    for (int i = 0; i < n; ++i) {
        const QPointF p(points[i].x(), -points[i].y());
        if (!invokeOn(this, group, "addText", Q_ARG(QPointF, p), Q_ARG(QString, texts[i])))
            break;
    }
    group->make();
    group->update();
}

void GvCAD2d::AddtoTextGroup(QString name, QPointF p, QString text)
{
    addToGroup(this, typeTextGroup, name, p, text);
}

void GvCAD2d::AddtoNumGroup(QString name, QPointF p, QString text)
{
    addToGroup(this, typeNumGroup, name, p, text);
}

void GvCAD2d::AddContour(QList<QList<QPointF>> lines, QList<int> levels, QList<double> values,
                         QString varName, int loadId, bool flag)
{
    GvCadItem* item = newResultItem(this, typeContour, QString());
    if (!item)
        return;
    if (!invokeOn(this, item, "setContour", Q_ARG(QList<QList<QPointF>>, lines),
                  Q_ARG(QList<int>, levels), Q_ARG(QList<double>, values), Q_ARG(QString, varName),
                  Q_ARG(int, loadId), Q_ARG(bool, flag))) {
        delete item;
        return;
    }
    item->make();
    addItem(item, true);
}

int GvCAD2d::AddContourLines(QList<QList<QPointF>> lines, QList<int> levels, QList<double> values,
                             QString varName, int loadId)
{
    for (GvCadItem* item : GvItems(typeContour)) {
        QString itemVar;
        int itemLoad = 0;
        if (!invokeReturning(item, "getVarName", itemVar) || itemVar != varName)
            continue;
        if (!invokeReturning(item, "getLoadId", itemLoad) || itemLoad != loadId)
            continue;
        if (!invokeOn(this, item, "AddLines", Q_ARG(QList<QList<QPointF>>, lines),
                      Q_ARG(QList<int>, levels), Q_ARG(QList<double>, values)))
            return -1;
        return 0;
    }
    info_Scroll(QStringLiteral("图中没有%1等值线").arg(varName));
    return -1;
}

// --- text heights ---

void GvCAD2d::textHeightScale(double factor)
{
    for (GvCadItem* item : GvItems()) {
        const int type = item->GetType();
        if (type == 0 || type == 22)
            continue;   // plain texts keep their size
        item->setTextHeight(factor * item->getTextHeight());
        item->make();
    }
    labelPointSize = std::max(labelPointSize * factor, 5.0);
}

void GvCAD2d::textHeightDefault(double height)
{
    for (GvCadItem* item : GvItems()) {
        const int type = item->GetType();
        if (type == 0 || type == 22)
            continue;
        item->setTextHeight(height);
        item->make();
    }
    labelPointSize = std::max(height, 8.0);
}
