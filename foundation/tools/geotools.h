#pragma once
// Static 2-D geometry: distances, areas, point tests, transforms, polyline
// queries, crossings, 1-D meshing and zones. Angles are in degrees; signed
// areas are positive for anticlockwise order with y pointing up.
#include "gvtools_export.h"

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

// A segment given by the indices of its two end points in a separate point list.
struct GvSegment
{
    GvSegment() = default;
    GvSegment(int a, int b) : i1(a), i2(b) {}

    int i1 = 0;
    int i2 = 0;
};
Q_DECLARE_TYPEINFO(GvSegment, Q_PRIMITIVE_TYPE);

// Note: in Qt 6 QVector<T> is QList<T>, so the QVector and QList forms of an
// operation with the same name and behaviour are one function here.
class GVTOOLS_EXPORT geotools
{
public:
    geotools() {}
    geotools& operator=(const geotools&) { return *this; }

    // Snapping distance of the point-on-segment tests, read at every test.
    static double snapDisp;

    // Sets snapDisp for the lifetime of the guard and puts the previous
    // value back when it goes out of scope, on every return path.
    class SnapDispScope
    {
    public:
        explicit SnapDispScope(double value) : m_previous(geotools::snapDisp) { geotools::snapDisp = value; }
        ~SnapDispScope() { geotools::snapDisp = m_previous; }
        SnapDispScope(const SnapDispScope&) = delete;
        SnapDispScope& operator=(const SnapDispScope&) = delete;

    private:
        double m_previous;
    };

    // --- distances and areas ---
    static double Distance(QPoint a, QPoint b);
    static double DistanceF(QPointF a, QPointF b);
    static double signed_area(double x1, double y1, double x2, double y2, double x3, double y3);
    static double triangleArea(QPointF a, QPointF b, QPointF c);
    static QPointF triangle_O(double x1, double y1, double x2, double y2, double x3, double y3);
    static double PolygonArea(const QList<QPointF>* poly);
    static double PolygonArea_O(const QVector<QPointF>* poly, QPointF& centroid);
    static double dot(QLineF a, QLineF b);
    static void swap(double& a, double& b);

    // --- point tests ---
    static bool PointIsOnSeg(QPointF p, QLineF seg);
    static bool PointIsOnSeg_guji(QPointF p, QLineF seg);
    static bool PointIsOnSegMid(QPointF p, QLineF seg);
    static bool PointOnPline(QPointF p, const QList<QPointF>* pline);
    static bool PointOnPline_guji(QPointF p, const QVector<QPointF>* pline);
    static bool PointOnPline(QPointF p, const QList<QPointF>* pline, QLineF& seg);
    static bool PointInPolygon(QPointF p, QPolygonF poly);
    static bool PointInPolygon_guji(QPointF p, QPolygonF poly);
    static int pointInVector(QPointF p, const QVector<QPointF>* points);
    static int pointInList(QPointF p, const QList<QPointF>* points);
    static bool isSamePolygon(QVector<QPointF>* a, QVector<QPointF>* b);
    static int segInList(GvSegment s, const QList<GvSegment>* segments);
    static bool polygonIs8shap_old(const QVector<QPointF>* poly);

    // --- transforms and constructions ---
    static QPointF RotatePoint(QPointF p, double angle);
    static void RotatePoint(QPointF centre, QPointF p, double angle, QPointF& out);
    static void LRotate(double x, double y, double angle, double& ox, double& oy);
    static QLineF LRotate(QLineF line, double angle);
    static void LNormal(double x, double y, double& nx, double& ny);
    static void LNormalUnit(double x, double y, double& nx, double& ny);
    static void MirrorPoint(QLineF line, QPointF p, QPointF* out);
    static QPointF y_PointF(QPointF p);
    static QLineF y_LineF(QLineF line);
    static QPointF getLeftPointOfSeg(QLineF seg);
    static QPointF getRightPointOfSeg(QLineF seg);
    static double lineAngle(QPointF a, QPointF b);
    static double rightAng3p(QPointF a, QPointF b, QPointF c);
    static int RectInterLine(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line);
    static int getPointOnLineInRect(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line, QPointF& out);
    static int NormalFootPoint(QPointF a, QPointF b, QPointF c, QPointF d, QLineF line, QPointF p, QPointF& out);
    static double OverlapLenth(double a1, double a2, double b1, double b2, double& mid);

    // --- polyline lengths and positions ---
    static double polylineLenth(const QList<QPointF>* pline);
    static double polylineLenth(QList<QPointF> pline);
    static double polylineLenthAtIp(const QList<QPointF>* pline, int ip);
    static double polylineLenthAtPoint(const QList<QPointF>* pline, QPointF p);
    static QPointF PointAtPline(const QList<QPointF>* pline, double t);
    static QPointF PointAtPline_2(const QList<QPointF>* pline, double t, QLineF& seg);
    static double angleAtPline(const QList<QPointF>* pline, double t);

    // --- values read off a profile ---
    static int x2yOnPolyline1p(const QList<QPointF>* pline, double x, double& y);
    static QPointF pojectPoint_h(const QList<QPointF>* pline, double h);

    // --- extremes ---
    static double minX(const QList<QPointF>& points);
    static double maxX(const QList<QPointF>& points);
    static double minY(const QList<QPointF>& points);
    static double maxY(const QList<QPointF>& points);
    static double polylineMinY(const QList<QPointF>* points);
    static double polylineMaxY(const QList<QPointF>* points);
    static double minX(const QList<QPointF>& points, int& i);
    static double minY(const QList<QPointF>& points, int& i);
    static int idOfminY(const QList<QPointF>& points);
    static void minmaxInList(QList<double> values, double& min, double& max);

    // --- shape and zone look-up ---
    static bool IsSimplePline(const QList<QPointF>* pline);
    static bool IsSimplePline_which(const QList<QPointF>* pline, QLineF& seg);
    static int zoneId(const QList<QVector<QPointF>>* zones, const QList<double>* values, QPointF p);

    // --- contour labels ---
    static void findContourLabelPos(const QList<QPointF>* line, QPointF near, QPointF& pos, double& angle);
    static void findContourLabelPos_2(const QList<QPointF>* line, QPointF near, QPointF& pos, double& angle);
    static void setContourLabelPos(const QList<QPointF>* line, double labelLength, QPointF& pos, double& angle);
    static void setContourLabelPos_new(const QList<QPointF>* line, QPointF& pos, double& angle);

    // --- point-list utilities (in place) ---
    static void reverseVector(QVector<QPointF>* points);
    static void reverseList(QList<QPointF>* points);
    static void reverseList(QList<int>* values);
    static void reverseVector(QVector<int>* values);
    static void antiClockwise(QList<QPointF>* points);
    static void xDirection(QList<QPointF>* points);
    static void xDirection_1(QList<QPointF>* points);
    static void sortlist_double(QList<double>* values, bool ascending);
    static void sortlist_int(QList<int>* values, bool ascending);
    static void MirrorPoints(QLineF line, QList<QPointF>& points);
    static void RotatePoints(QPointF centre, double angle, QList<QPointF>& points);
    static void scalePoints(QPointF centre, double factor, QList<QPointF>& points);
    static void scalePoints2(QPointF centre, double factorX, double factorY, QList<QPointF>& points);
    static QList<QPointF> ArcLine(QPointF centre, double radius, double startAngle, double endAngle, int count);
    static void formatPointList(QList<QPointF>* points);
    static void removeCoinPoint(QList<QPointF>* points);

    // --- polyline crossings ---
    static void polylineInsertPointAtY(QList<QPointF>& pline, double y);
    static void polylineInsertPointAtX(QList<QPointF>& pline, double x);
    static void polylineInsertPointAtXs(QList<QPointF>& pline);
    static void x2yOnPolyline(const QList<QPointF>* pline, double x, QList<double>* ys);
    static void y2xOnPolyline(const QList<QPointF>* pline, double y, QList<double>* xs);
    static void x2yOnSegments(const QList<QPointF>* points, const QList<GvSegment>* segments, double x,
                              QList<double>* ys);
    static QList<QPointF> plineXpline(const QList<QPointF>* a, const QList<QPointF>* b);
    // The same into `out`, whose storage is reused.
    static void plineXpline(const QList<QPointF>* a, const QList<QPointF>* b, QList<QPointF>* out);

    // --- one-dimensional meshing ---
    // At most about maxMeshPoints division points are made: when the size
    // asks for more, the pieces are made longer, evenly over the whole line,
    // and *capped (when given) is set true.
    static constexpr qint64 maxMeshPoints = 1000000;
    static QList<double> mesh1d(const QList<double>& coordinates, double size, bool* capped = nullptr);
    static QList<QPointF> polylineMesh1d(const QList<QPointF>& pline, double size, bool* capped = nullptr);
    static QList<double> polylineCoor1d(const QList<QPointF>& pline);

private:
    static int x2yOnSeg(QLineF seg, double x, double& y);

public:
    // --- zones (building, checks, interior points, ground line) ---
    // Planar segment graph of the chains: distinct points (0.001 apart) and
    // segments split at every vertex lying on them and at every crossing.
    static void toPointsSegmentsAddXpoints(const QList<QVector<QPointF>>* outlines, QList<QPointF>* points,
                                           QList<GvSegment>* segments);
    // Faces of the graph, anticlockwise (y up), the whole drawing's outline last.
    static void makezones(const QList<QPointF>* points, const QList<GvSegment>* segments,
                          QList<QList<int>>* zones);
    static bool isSamePolygon(const QList<int>* a, const QList<int>* b);
    static double PolygonArea(const QList<int>* indices, const QList<QPointF>* points);
    static int zones_verticalLinecheck(const QList<QVector<QPointF>>* zones, const QList<QPointF>* outline,
                                       QList<QPointF>* uncovered, QList<QPointF>* thin);
    static bool polygonIs8shap(const QVector<QPointF>* polygon);
    static QPointF find1PointInPolygon(const QVector<QPointF>* polygon, bool smallOffsetsFirst);
    static QList<QPointF> groundLine(QList<QPointF>* region);
    bool zoneNeedMerg(const QList<QVector<QPointF>>* zones);

private:
    static void toPointSemments(const QList<QVector<QPointF>>* outlines, QList<QPointF>* points,
                                QList<GvSegment>* segments);
    static int zoneAtzones(const QList<QList<int>>* zones, const QList<int>* zone);

public:
    // --- end zones ---
};
