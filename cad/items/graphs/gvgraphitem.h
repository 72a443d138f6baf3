#pragma once
// What the single-curve and the multi-curve graph share: a frame of two
// corner nodes, axis limits, names, grid counts and title in the sheet, the
// grid and tick labels, the cursor read-out, corner grips, fitting into a
// box, and the mapping between graph values and scene points through which
// the curves are placed.
//
// The frame is kept normalised: node 0 is the left-bottom corner, node 1 the
// right-top one (y points down, so node 0 has the larger y). Each curve is
// held twice, as values (graph coordinates) and as points (mapped into the
// frame, scene coordinates).
#include "gvcad2d_export.h"
#include "gvcaditem.h"
#include "gvgraphdata.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QGraphicsTextItem;

class GVCAD2D_EXPORT GvGraphItem : public GvCadItem
{
    Q_OBJECT
public:
    // Most grid divisions an axis is drawn with: each one costs a tick label,
    // and a damaged sheet may ask for two billion.
    static constexpr int maxGridLines = 200;
    // Frames and drags narrower or lower than this are refused.
    static constexpr double minFrameSize = 0.01;

    // Axis names, type name and title of a graph type; a type outside 1 to
    // 15 gives "x", "y" and "y(x)" and leaves the title as it is.
    static void getGraphNames(int type, QString& xName, QString& yName, QString& typeName,
                              QString& title);

    // --- frame, names ---
    // The two corners of the rectangle, normalised, become the nodes.
    void setFrameRect(QRectF rect);
    int getGraphtype() const;
    QPointF getLeftBottom() const;
    QPointF getRightTop() const;
    // Sheet entries, set without a change signal.
    void setXName(QString name);
    void setYName(QString name);
    void setName(QString name);
    void setSpline(bool on);

    // --- mapping ---
    // Value points to scene points; normalises the frame first. Limits that
    // are equal are taken one unit apart, so nothing is divided by zero.
    QList<QPointF> mapfromValue(const QList<QPointF>& values);
    // Scene points to value points; the nodes are left as they are.
    QList<QPointF> maptoValue(const QList<QPointF>& points) const;
    // One scene point to a value point; normalises the frame first.
    QPointF maptoValue1p(const QPointF& point);

    // --- size ---
    // Text height = the frame's diagonal / 25, also in the sheet.
    void setTextHeight_auto();
    // Fits the graph into the box spanned by a and b (curves follow);
    // a box narrower or lower than minFrameSize changes nothing.
    void resize(QPointF a, QPointF b);
    // The same for the box shrunk by the fraction t at both ends of its
    // diagonal.
    void resize_0(QPointF a, QPointF b, double t);
    void resize_0(double x1, double y1, double x2, double y2, double t);

    // --- the limits rules ---
    // Both set "x最小值" to the first point's x and "x最大值" to the last
    // point's (one unit either side when they are equal) and the y limits:
    // margin rule: the y range widened by 2 either side when below 2, then a
    // fifth of the range either side, each rounded to one decimal;
    // tight rule: the y range widened by 0.001 when below 1e-6, seven
    // decimals. Nothing for no points; no change signals.
    void setLimits_margin(const QList<QPointF>& values);
    void setLimits_tight(const QList<QPointF>& values);

    // Decimals of the tick labels for an axis range: 2 - trunc(log10(range)),
    // at least 1.
    static int tickDecimals(double range);

    // --- item interface ---
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void moveComplete(double dx, double dy, int copy) override;
    // A graph is never mirrored, turned or scaled.
    void mirroring(QPointF p1, QPointF p2) override;
    void mirroriComplete(QPointF p1, QPointF p2, bool copy) override;
    void rotating(QPointF centre, double angle) override;
    void rotateComplete(QPointF centre, double angle, bool copy) override;
    void scalling(QPointF centre, double factor) override;
    void scaleComplete(QPointF centre, double factor, bool copy) override;
    // Node 0, node 1, then the points of every curve.
    QList<QPointF>* GetSnapNodes() override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;
    // The nodes followed by node 0 again.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    // Shows the graph values at the snapped point above it while the cursor
    // is on the selected graph.
    void mouseNowAt(GvCadSnap* snap) override;
    void makeProperty() override;
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // --- what the item shows ---
    QColor getCurveColor() const;
    int getCurveWidth() const;
    const QList<QLineF>& getGridLines() const;
    // The curves alone (for the multi-curve graph with their markers).
    const QPainterPath& getCurvePath() const;
    int curveCount() const;

protected:
    // `multi`: the multi-curve form (legend texts, curve list in the record).
    explicit GvGraphItem(bool multi);

    // Identity and defaults of both classes; then the sheet and the names
    // of the graph type.
    void ini(int type);

    // The frame of two nodes: four separate segments when segmented, else
    // one closed rectangle.
    static QPainterPath framePath(const QList<QPointF>& nodes, bool segmented);
    // The curve path of one curve (smoothed when "样条曲线" is set), its
    // segments added to the edges unless segmented; nothing below two points.
    QPainterPath curveLine(const QList<QPointF>& points, bool segmented);
    // The points of a curve in graph coordinates, smoothed when "样条曲线"
    // is set; empty for a curve index out of range.
    QList<QPointF> valueLine(int curve) const;
    // The points, or their smooth-curve points (10 per span) when
    // "样条曲线" is set.
    QList<QPointF> drawnLine(const QList<QPointF>& points) const;
    // The record fields both records share.
    void setFromRecord(const QString& name, double x, double y, double width,
                       double height, bool spline, qint32 xGrid, qint32 yGrid);
    // The record of one curve with the frame, grids and limits.
    gv::GvGraphdata dataOf(int curve) const;

    // The main path of nodes and curves; sets curvePath. Segmented paths
    // are previews and add no edges.
    virtual QPainterPath makePath(const QList<QPointF>& frame, const QList<QList<QPointF>>& curves,
                                  bool segmented) = 0;
    // What a curve point's grip does (i is the curve point's index over all
    // curves): by default the graph stays as it is.
    virtual void dragCurvePoint(int i, QPointF point, bool complete);
    // Called after the labels, before the axis names.
    virtual void addLegend(double h);
    // The curve a new graph starts with.
    virtual void makeInitialCurve();
    // Whether the cursor read-out has a curve to read.
    virtual bool hasCurveToRead() const = 0;

    // Every curve mapped again from its values.
    void remapCurves();
    // Sheet limits without a change signal; setXLimits takes the first and
    // the last point's x, one unit either side when they are equal.
    void setLimit(const char* caption, double value);
    void setXLimits(const QList<QPointF>& values);

    bool multi;
    int graphType = 0;
    int curveWidth = 0;                   // device pixels
    QColor curveColor;
    QList<QLineF> gridLines;              // scene coordinates
    QList<QPointF> handles;               // node 0, node 1, curve points
    QPainterPath curvePath;
    QList<QList<QPointF>> curvePoints;    // per curve, scene coordinates
    QList<QList<QPointF>> curveValues;    // per curve, graph coordinates
    QStringList curveNames;               // legend texts (multi-curve only)
    QGraphicsTextItem* cursorLabel = nullptr;
    double pixelUnit = 1.0;               // scene length of 10 device pixels

    struct Axes {
        double xmin = 0, xmax = 100, ymin = 0, ymax = 100;
    };
    // The sheet's limits as the mapping uses them: the defaults for values
    // that are no numbers, equal ones one unit apart.
    Axes axes() const;

private:
    // The frame with corner `node` (0 or 1) at the point, normalised; false
    // when it is narrower or lower than minFrameSize.
    bool movedFrame(int node, QPointF point, QRectF& frame) const;
    // Bottom, top, left and right side of the frame.
    QList<QLineF> frameSides() const;
    // The frame's sides and, when snapping to the grid, the grid lines.
    void resetEdges();
    // A typed limit equal to the other one of its axis is put back.
    bool refusesLimit(const QString& name);
    // Grid divisions of an axis from its sheet entry: 1 to maxGridLines.
    int divisions(const QString& caption) const;
    void placeLabels(double h, const Axes& a);
    QPainterPath path_frame() const;
    QPainterPath path_grid() const;

    Axes accepted;   // the limits of the last build
};
