#pragma once
// Steps that many item classes take the same way: node input, the preview
// while drawing or dragging, the end of a drag, sheet entries, curve-node
// checks, radius and text labels. Internal to the library.
#include "gvcaditem.h"
#include "propertydata.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <initializer_list>

class QDataStream;
class QGraphicsTextItem;
class QPainter;
class GvArc3p;
class GvWmf;

namespace gvitem {

// A number as items write it: up to six significant digits.
QString num(double v);

// --- node input ---

// What appendNode refuses and what it adds besides the node.
enum NodeRule {
    RefuseNearLast = 0,  // a click on the last node is refused
    RefuseNearAny = 1,   // a click on any node is refused
    AddEdge = 2,         // the edge to the previous node is added at once
};

// Drawing_AddNode of most items: false for a refused click, true (nothing
// added) when the item is full, else the node is appended and true comes
// back once the item holds maxNodes nodes.
bool appendNode(GvCadItem& item, QPointF p, int rules = RefuseNearLast);

// Drawing_AddNode of the value lines: appendNode with its edge, and the
// appended node gets the sheet entry `valueName` of value 100 (real,
// editable) in `group` (none when empty).
bool appendValueNode(GvCadItem& item, QPointF p, const QString& valueName, const QString& group);

// drawComplete of most items: false below minNodes, else the preview ends
// and the item is rebuilt.
bool finishDrawing(GvCadItem& item);
// The same without touching the preview.
bool makeWhenComplete(GvCadItem& item);
// finishDrawing for the quadrilaterals: two clicked corners first become
// the four corners; an outline that already has its corners keeps them.
bool finishRectDrawing(GvCadItem& item);

// --- previews ---

// The nodes and the mouse point as the item's path while it is drawn.
template <class MakePath>
void drawPreview(GvCadItem& item, QPointF mouse, MakePath makePath)
{
    if (item.nodes.isEmpty())
        return;
    QList<QPointF> points = item.nodes;
    points.append(mouse);
    item.path = makePath(points);
    item.setPath(item.path);
    item.update();
}

// The rectangle spanned by the first node and the mouse point.
void drawRectPreview(GvCadItem& item, QPointF mouse);

// The dashed preview of the nodes with one of them moved; nothing for a
// node index out of range.
template <class MakePath>
void dragPreview(GvCadItem& item, int node, QPointF point, MakePath makePath)
{
    if (node < 0 || node >= item.nodes.size())
        return;
    QList<QPointF> points = item.nodes;
    points[node] = point;
    item.previewPath = makePath(points);
    item.previewing = true;
    item.update();
}

// Ends a drag: the preview goes; a valid node that is not refused moves
// and the item is rebuilt. True when the node moved.
bool dragFinish(GvCadItem& item, int node, QPointF point, bool refused = false);

// Ends a drag whose preview moved labels: a valid node moves, and the item
// is rebuilt either way so that the labels go back where the nodes say.
void dragFinishAndRestore(GvCadItem& item, int node, QPointF point);

// --- sheet edits ---

// The reaction of most items to a sheet edit: the base one, then a rebuild
// and a repaint when the edited entry is one of `names`.
void remakeOnEdit(GvCadItem& item, const QString& name, std::initializer_list<QString> names);
// The text items' reaction: the base one, a rebuild when the edited entry
// is one of `names`, and a repaint whatever the entry.
void remakeTextOnEdit(GvCadItem& item, const QString& name, std::initializer_list<QString> names);

// --- zones ---

// Sets the outline as the path, its closed edges, and stacks the zone by
// area: a smaller zone lies above a larger one.
void makeZoneOutline(GvCadItem& item, const QPainterPath& outline);

// --- curves through three points ---

// Whether the turn from a->b to b->c is (nearly) none or a reversal.
bool turnsStraight(QPointF a, QPointF b, QPointF c);
// Whether a->b and a->c point the same way.
bool sameDirection(QPointF a, QPointF b, QPointF c);
// A node that a curve through its first three nodes cannot take: one on a
// node, or a third one that turns straight.
bool refusesCurveNode(const QList<QPointF>& nodes, QPointF p);
// Whether moving a node makes the first three nodes turn straight; false
// for a node index out of range.
bool dragTurnsStraight(const QList<QPointF>& nodes, int node, QPointF point);

// The sampling precision "曲线精度" of the sheet, at most maxCurvePrecision:
// a damaged record or a slip of the keyboard must not ask for a million
// points per curve (fifty such splines took gigabytes and seconds).
// 3600 puts a point every tenth of a degree on a full circle, far finer
// than any drawing needs; the default 30 and every setting up to the bound
// draw as before.
constexpr int maxCurvePrecision = 3600;
int sheetPrecision(const PropertyData* props, int current);

// --- circles ---

// Ring points for a precision: precision + 1, or 6 below precision 5.
int ringCount(int precision);
// The ring through `rim` around `centre`.
QList<QPointF> ringPoints(QPointF centre, QPointF rim, int precision);
// Draws the radius arrow in the item colour, hairline, unfilled.
void paintRadius(QPainter* painter, const QColor& color, const QPainterPath& radiusPath);
// Writes |rim - centre| into the label, centred on the radius line.
void placeRadiusText(QGraphicsTextItem* label, QPointF centre, QPointF rim, double height);
// "draw,<kind>,r,g,b,w": the head of a native drawing command line.
QString drawCommandHead(const char* kind, const QColor& color, int width);
// "draw,arc,r,g,b,w,cx,cy,r,start,end": the arc's centre with y up, its
// radius, its start angle and its end angle in degrees (start + sweep, so
// the end may exceed 360). Every item that draws an arc writes this line.
QString arcCommandLine(const GvArc3p& arc, const QColor& color, int width);

// --- texts ---

// The base line of a placed label, at 88 % of its height, in the scene.
QLineF labelBaseLine(const QGraphicsTextItem* label);
// The preview of a text anchor dragged from `from` to `to`: the move line
// and the base line of the label already placed at `to`.
void anchorDragPreview(GvCadItem& item, QPointF from, QPointF to, const QGraphicsTextItem* label);
// Metafile output of the text items: the underline path when shown, then
// every label of the pool in the text colour.
void exportLabels(GvCadItem& item, GvWmf* wmf, bool underline);
// Moves node 0 down by k times the height of label 0's box in the scene,
// then rebuilds; nothing without a node or a label.
void moveFirstNodeDown(GvCadItem& item, double k);

// The record tail of the labelled one- and two-point items: the text, a
// stored shift and the horizontal alignment code.
void saveLabelTail(QDataStream* s, const QString& text, double shift, int align);
// Reads that tail: false, with the stream's status set, when it is cut
// short or the shift lies outside the drawing's range (`fault` then says
// so); the outputs are set only on success.
bool readLabelTail(QDataStream* s, QString& text, double& shift, int& align, QString& fault);

// --- sheets ---

// Appends an entry named in UTF-8: visible, replacing one of that name,
// editable unless told otherwise.
struct SheetAdder {
    PropertyData* props;
    void operator()(const char* name, QVariant value, PropertyData::PropertyType type,
                    bool editable = true) const;
};

// The group "显示" of the items drawn with symbols: "层名" "0", "线宽",
// "颜色" and "符号大小".
void addSymbolDisplayGroup(GvCadItem& item);
// Clears the sheet, names it after the item and opens its group "显示"
// with "层名" "0", "线宽" and "颜色"; the caller adds the rest.
void startLineSheet(GvCadItem& item);
// The sheet of the lines passed to the mesher (cleared first): "层名",
// "线宽", then "计算" with the element size factor.
void makeMeshLineSheet(GvCadItem& item, double sizeFactor);
// The "计算" group of the material zones: element size factor, load step
// and material name.
void addZoneCalcGroup(PropertyData* props);

} // namespace gvitem
