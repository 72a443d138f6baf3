#pragma once
// Steps the graded value regions (single values and kx,ky pairs) take the
// same way: triangulating the outline on its nodes, the values at the
// triangle corners, the value grids handed to the seepage analysis, the
// contour lines of a value, the outline with its labels, the kx,ky text and
// the checks on edited values. Internal to the library.
#include "gvcaditem.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class GvValueGrids;

namespace gvgraded {

// The sheet's captions.
extern const QString kLog;           // "对数分布"
extern const QString kDefault;       // "默认值"
extern const QString kShowMesh;      // "显示三角网"

// The triangles of a polygon on its own nodes (scene coordinates); none
// for fewer than three nodes, an outline that crosses itself or a failed
// triangulation.
QList<QVector<QPointF>> triangulate(const QList<QPointF>& polygon);

// Appends the region's triangles with one value per node to the grids (the
// region's area as rank). A logarithmic region with a value not above 0
// gives nothing and a message line naming the node, whose label `labels`
// hold.
void handOver(GvCadItem& region, GvValueGrids* grids, const QList<double>& values,
              bool logarithmic, const QStringList& labels);

// Shows the contour lines of one value per node in the region's contour
// item `shown`: made through the factory the first time (a child of the
// region, so it goes with it), refilled in place afterwards, and put into
// the region's scene when it is not there. Without a line to show it leaves
// the scene. The display follows the region's values, so neither its
// refills nor its coming and going are journaled: taking back a change of
// the region rebuilds it.
void showContour(GvCadItem& region, const QList<double>& values, bool logarithmic,
                 QPointer<GvCadItem>& shown);

// Takes the contour item out of its scene, not journaled; it is kept for
// the next showing.
void hideContour(GvCadItem* shown);

// One message line when the contour class is missing, for a user who has
// just asked for contour lines.
void sayIfNoContourClass();

// The first half of inserting node index + 1 at p: nothing (false) for an
// index out of range or a point that is a node already; otherwise a new
// undo step journals the region as modified and the node goes in (true).
bool insertNode(GvCadItem& region, int index, QPointF p);

// The value list's part of inserting node `at`: the values up to it filled
// with `fill`, then `fill` inserted for the new node.
template <class V>
void insertValue(QList<V>& values, int at, const V& fill)
{
    while (values.size() < at)
        values.append(fill);
    values.insert(at, fill);
}

// The node as the polygon takes it; true once the region is full.
bool appendNode(GvCadItem& region, QPointF p);

// Drawing_AddNode of the regions: the node as the polygon takes it and,
// when it was taken, `fill` as its value. True once the region is full.
template <class V>
bool appendNode(GvCadItem& region, QList<V>& values, QPointF p, const V& fill)
{
    const qsizetype before = region.nodes.size();
    const bool full = appendNode(region, p);
    if (region.nodes.size() > before) {
        values = values.mid(0, before);
        values.append(fill);
    }
    return full;
}

// Rebuilds a region's path (the outline and each triangle given as an open
// line through its corners), its closed edge list and its stacking
// (smaller regions above), and puts label i above node i with texts[i]
// (the caller has made a label per node); labels beyond the nodes are
// hidden.
void makeRegion(GvCadItem& item, const QStringList& texts,
                const QList<QVector<QPointF>>& triangles);

// The node equal to p, or within `tolerance` of it in x and y; -1 for none.
int nodeAt(const QList<QPointF>& nodes, QPointF p, double tolerance = 0.0);

// A kx,ky text: trimmed, full-width commas made plain, spaces removed,
// split at the commas. kx and ky from the first two parts, each 0 when it
// is no number, both 0 with fewer than two parts. True when both are
// finite numbers.
bool parseKxKy(const QString& text, double& kx, double& ky);

// Whether a value can stand at a node: a finite number, above 0 in a
// logarithmic region.
bool usable(double value, bool logarithmic);

// Tells the user why an edit was not taken.
void refuse(const QString& text);

// Messages naming the node (counted from 1) or the default.
QString notANumber(int node, const QString& typed, const QString& kept);
QString notAPair(int node, const QString& typed, const QString& kept);
QString notPositive(int node, const QString& typed, const QString& kept);
QString logRefused(int node, const QString& value);

} // namespace gvgraded
