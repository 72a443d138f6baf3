#pragma once
// Builds result drawings from a document's result states: contour plots,
// single contour and stream lines, phreatic lines, vector and principal-
// stress plots, internal-force diagrams, section and point values, time
// histories, seepage pressure on structure faces, figure titles, zone
// labels, metafiles of item lists, and the seepage report. Every operation is static and keeps
// no state between calls. Items added to the document belong to it; items
// returned belong to the caller until it adds them.
//
// The operations are spread over files by theme: the state sets and the
// installation in the document (gvcaditemmaker.cpp), contours and
// phreatic lines (gvcaditemmaker_contour.cpp), stream lines
// (gvcaditemmaker_streamline.cpp), vector plots (gvcaditemmaker_arrows.cpp),
// forces, sections and point values (gvcaditemmaker_forces.cpp), time
// histories (gvcaditemmaker_timeline.cpp), face pressures
// (gvcaditemmaker_facepressure.cpp), titles, zone labels and metafiles
// (gvcaditemmaker_figures.cpp), the seepage report
// (gvcaditemmaker_seepreport.cpp).
//
// Coordinates: results live in mesh coordinates (y up), the drawing in
// scene coordinates (y down). A picked scene point (x, y) is looked up at
// (x, -y); lines are handed to the items in mesh coordinates and the items
// turn them.
#include "gvcaditemmaker_export.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class ContourSetting;
class TimeLineSetting;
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

    // --- vector plots (gvcaditemmaker_arrows.cpp) ---
    // The vector plot `name` of a state of the kind (0 or 1 seepage, 2
    // stress) added with its title, the mesh hidden; seepage plots add the
    // phreatic lines, the seepage-force plot also the face pressures.
    // Nothing, and no title, for a name the kind does not offer.
    static void drawArrowField(GvCAD2dApp* doc, int state, QString name, int kind);
    // Seepage force or velocity at the centres of the wet plane elements
    // (node pressure heads summing to 0 or more); null for another name.
    static GvCadItem* makeArrowField_Seep(GvCAD2dApp* doc, int state, QString name);
    // Displacement, its increment or the equivalent nodal load per node;
    // null where the state holds no nodal loads.
    static GvCadItem* makeArrowField_Disp(GvCAD2dApp* doc, int state, QString name);
    // Principal stresses at the element centres; the names ending "(拉)"
    // and "(压)" show tension or compression only.
    static GvCadItem* makeArrowField_s1s2(GvCAD2dApp* doc, int state, QString name);

    // --- forces, sections and point values (gvcaditemmaker_forces.cpp) ---
    // The beam-force diagram `name` ("弯矩图", "轴力图", "剪力图", or their
    // envelopes "…包络图" over states 0 .. state, two diagrams).
    static void drawMNQ(GvCAD2dApp* doc, int state, QString name);
    // The force `name` across a band of plane elements between two lines
    // (mesh coordinates), at max(n, 10) + 1 cuts; a line of fewer than two
    // points or of no length is refused with a message.
    static void drawMNQ2d(GvCAD2dApp* doc, int state, QString name, QList<QPointF> line1,
                          QList<QPointF> line2, int n);
    // The force on a cut (mesh coordinates) from the element stresses: 0
    // moment about the cut's middle, 1 normal force, 2 shear force; 0 for
    // another `what`. Tension and the cut's direction give the signs.
    static double section_MNQ(int state, femStates* states, QLineF cut, int what);
    // The variable at 100 points from p1 to p2 (scene), 0 where none is
    // found, as a section item.
    static void drawSectionValue(QString name, QPointF p1, QPointF p2, int state, GvCAD2dApp* doc, int kind);
    // The variable at a scene point into the number group of its name;
    // nothing outside the results.
    static void draw1PointValue(QString name, QPointF point, int state, GvCAD2dApp* doc, int kind);
    // (sx, sy, txy) turned to axes at an angle of sine a and cosine b.
    static void stressRotate(const double* in, double a, double b, double* out);

    // --- time histories (gvcaditemmaker_timeline.cpp) ---
    // Graphs of the setting's variable at the measuring points over its
    // range of states, stacked under the drawing, and their listing.
    static void drawTimeLine(TimeLineSetting* setting, GvCAD2dApp* doc);

    // --- face pressures (gvcaditemmaker_facepressure.cpp) ---
    // Appends the faces (scene, from each face's second node to its first)
    // of the elements outside the outline (mesh coordinates) along it, with
    // the water pressures (kPa) at their ends.
    static void makeSeepPressOnStructureFace(GvCAD2dApp* doc, int state, QList<QPointF> outline,
                                             QList<QLineF>& faces, QList<double>& startValues,
                                             QList<double>& endValues);
    // The same over the mesh's outer faces (the earlier form).
    static void makeSeepPressOnStructureFace_old(GvCAD2dApp* doc, int state, QList<QPointF> outline,
                                                 QList<QLineF>& faces, QList<double>& startValues,
                                                 QList<double>& endValues);
    // One seepage-load item on the outer faces of the zones that take no
    // part in seepage / on the beams with seepage elements on one side.
    static void makeSeepPressOnStructureFace_OnNonSeepEle(GvCAD2dApp* doc, int state);
    static void makeSeepPressOnStructureFace_OnBeam(GvCAD2dApp* doc, int state);

    // --- seepage report (gvcaditemmaker_seepreport.cpp) ---
    // The report script of the document's seepage results, its figures
    // written as metafiles; empty without seepage states.
    static QStringList seepReport(GvCAD2dApp* doc);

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
    static void ReportEmf_Model(GvCAD2dApp* doc, QStringList& lines);
    static void seepReportEmf_VHPJ(GvCAD2dApp* doc, int state, QStringList& lines);
    static void makeSeepNodeValueTable(GvCAD2dApp* doc, int state, QStringList& lines);
    static void makeSeepEleValueTable(GvCAD2dApp* doc, int state, QStringList& lines);
    // A title under the rectangle at the text scale given.
    static GvCadItem* titleItem(QRectF rect, QString text, int align, double scale);
    static GvCadItem31_Contour* makeContourItem0(GvCAD2dApp* doc, int state, ContourSetting* setting);
    static void draw1ContourLine(QString name, double level, int state, GvCAD2dApp* doc, int kind);
};
