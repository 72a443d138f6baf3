#pragma once
// Steps shared by the input items of the slope analysis: the open
// polyline and its edges, leader lengths, grips and output of the water
// lines, the symbol size of output without zoom, and the sheets. Internal
// to the library.
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class GvCadItem;
class GvWmf;
class QPainter;
class QPen;

namespace gvslope {

// The open polyline through the points: the path of previews and items.
QPainterPath openPath(QList<QPointF>& points);

// Item path := the open polyline through the nodes; one edge per
// consecutive pair.
void makeOpenLine(GvCadItem& item);

// A leader of length `length` (signed, scene units) as kept: never shorter
// than h, keeping its direction; exactly 0 becomes h.
double leaderLength(double length, double h);

// The dashed drag preview of a segment from `from` to `to`.
void segmentPreview(GvCadItem& item, QPointF from, QPointF to);

// Grips of a selected line: squares of 10 device pixels on the points,
// the last `smaller` of them 1.5 times smaller.
void paintGrips(QPainter* painter, const QPen& pen, const QList<QPointF>& points, int smaller);

// The larger side of the bounds of every item of the item's scene, divided
// by 100: the symbol size of output that has no zoom. Without a scene the
// item's own bounds count.
double drawingSymbolSize(const GvCadItem& item);

// Metafile output of a line with its symbol: the path in the item colour
// and width, the symbol in the item colour and width 0, then every visible
// label in the item colour.
void exportLine(GvCadItem& item, GvWmf* wmf, const QPainterPath& symbol);

// --- water lines ---

// The first steps of their make(): the name from the sheet entry `key`,
// the nodes turned to run left to right, the open path and its edges.
void makeWaterLine(GvCadItem& item, const QString& key, QString& name);

// The preview of a grip drag: grips below the node count move their node;
// the grips after them are leader ends, each drawn from its anchor
// (`anchors`, in grip order) to the pointer.
void waterLinePreview(GvCadItem& item, int grip, QPointF point, const QList<QPointF>& anchors);

// After the base paint: the symbol with a hairline of `colour` in the
// item's pen style; when selected, the grips, the last two smaller.
void paintWaterLine(GvCadItem& item, QPainter* painter, const QPainterPath& symbol,
                    const QColor& colour, const QList<QPointF>& grips);

// A sheet edit of a water line: the name entry `key` is taken and the line
// rebuilt, then the base handles whatever was edited.
void waterLineEdited(GvCadItem& item, const QString& edited, const QString& key, QString& name);

// --- sheets ---

// The group "显示" of the slope items: "层名" (set to `layer`), "线宽",
// "颜色" and, when asked, "字高".
void addDisplayGroup(GvCadItem& item, const QString& layer, bool textHeight);

// The sheet of both search ranges (cleared first): layer "稳定计算", line
// width, colour and text height, no text override.
void makeSearchRangeSheet(GvCadItem& item);

} // namespace gvslope
