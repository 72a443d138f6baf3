#pragma once
// Builds result drawings from a document's result states: contour plots,
// single contour and stream lines, phreatic lines, figure titles, zone
// labels, and metafiles of item lists. Every operation is static and keeps
// no state between calls. Items added to the document belong to it; items
// returned belong to the caller until it adds them.
//
// The operations are spread over files by theme: the state sets and the
// installation in the document (gvcaditemmaker.cpp), contours and
// phreatic lines (gvcaditemmaker_contour.cpp), stream lines
// (gvcaditemmaker_streamline.cpp), titles, zone labels and metafiles
// (gvcaditemmaker_figures.cpp).
//
// Coordinates: results live in mesh coordinates (y up), the drawing in
// scene coordinates (y down). A picked scene point (x, y) is looked up at
// (x, -y); lines are handed to the items in mesh coordinates and the items
// turn them.
#include "gvcaditemmaker_export.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class ContourSetting;
class GvCAD2dApp;
class GvCadItem;
class GvCadItem31_Contour;
class femStates;

class GVCADITEMMAKER_EXPORT GvCadItemMaker
{
public:
    // Which result states of a document a kind selects.
    enum StatesKind { SeepStates = 0, SeepStatesPlain = 1, StressStates = 2 };

    // --- result states (gvcaditemmaker.cpp) ---
    // The state set of the kind (0 or 1 seepage, 2 stress), or null for any
    // other kind, a document without that set, or a state index outside
    // 0 .. count() - 1 (negative ones included).
    static femStates* statesOf(GvCAD2dApp* doc, int kind, int state);
    // Makes the document use this maker for its phreatic lines, section
    // forces, face pressures and zone labels. Loading the library does it
    // once; a test that put a stand-in in place calls it to go back.
    static void install();

    // --- contours and phreatic lines (gvcaditemmaker_contour.cpp) ---
    // The contour plot of the setting (initialised by the caller): the mesh
    // hidden, the contour item, its title and, for seepage results, the
    // phreatic lines added as one undo step.
    static void drawContour(ContourSetting* setting, GvCAD2dApp* doc);
    // A contour item of the variable at the state with 12 levels, not in
    // the drawing; null for a bad kind or state or an unknown variable.
    static GvCadItem31_Contour* makeContourItem(GvCAD2dApp* doc, int kind, int state, QString name);
    // Adds the contour line through a picked scene point to the contour
    // item of the variable; nothing outside the results.
    static void draw1ContourAtPoint(QString name, QPointF point, int state, GvCAD2dApp* doc, int kind);
    // The phreatic lines (pressure head 0.001 m) of a seepage state as
    // polylines, not in the drawing; empty without seepage results.
    static QList<GvCadItem*> makeSeepline(GvCAD2dApp* doc, int state);

    // --- stream lines (gvcaditemmaker_streamline.cpp) ---
    // Adds the seepage stream line through a picked scene point.
    static void draw1SreamLineAtPoint(QPointF point, int state, GvCAD2dApp* doc);
    // The stream line through a mesh point of a seepage state, mesh
    // coordinates, thinned for drawing; empty outside the results.
    static QList<QPointF> traceStreamLine(femStates* states, int state, QPointF start);
    // Every k-th point of a long line (k = count / 50 when at least 3) and
    // the last one; a shorter line as it is.
    static QList<QPointF> thinStreamLine(const QList<QPointF>& points);

    // --- titles, zone labels and metafiles (gvcaditemmaker_figures.cpp) ---
    // A one-point title under the zones of the document / under a scene
    // rectangle: align 0 left, 1 centre, 2 right.
    static GvCadItem* makeGraphTitleItem(GvCAD2dApp* doc, QString text, int align);
    static GvCadItem* makeGraphTitleItem(QRectF rect, QString text, int align);
    // A text group "ZoneMatName" labelling every zone with a material by
    // "material,stage+", not in the drawing.
    static GvCadItem* makeZoneMatNameTextGroup(GvCAD2dApp* doc);
    // Scene rectangle over the items' nodes and drawn straight segments; an
    // empty rectangle for no items.
    static QRectF makeBoundRect(QList<GvCadItem*> items);
    // Both ends of every straight segment of the path, in order.
    static QList<QPointF> getNodesInQPath(QPainterPath path);
    // Writes the items, in order, as an enhanced metafile; false when the
    // file could not be written.
    static bool makeWmf(QList<GvCadItem*> items, QString file);

private:
    static GvCadItem31_Contour* makeContourItem0(GvCAD2dApp* doc, int state, ContourSetting* setting);
    static void draw1ContourLine(QString name, double level, int state, GvCAD2dApp* doc, int kind);
};
