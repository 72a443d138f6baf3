#pragma once
// The slope model of one cross-section: zones and their materials, outer
// boundary and ground line, phreatic and rain lines, loads, weak layer,
// piles, reinforcement, search ranges, seismic distribution and jobs. It is
// filled in one pass from data gathered from a document and only read
// afterwards. User coordinates (y up), metres, kN, kPa.
#include "gvslopestability_export.h"

#include "gvboundcondition.h"
#include "gvslopemat.h"
#include "gvslopezones.h"
#include "geotools.h"
#include "slopedbrecords.h"
#include "slopejob.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class GvCAD2dApp;
struct slopeCadData;

class GVSLOPESTABILITY_EXPORT GvSlopedb
{
public:
    GvSlopedb() = default;
    GvSlopedb(const GvSlopedb&) = default;
    GvSlopedb& operator=(const GvSlopedb&) = default;
    virtual ~GvSlopedb() = default;

    // Empties the lists, loads and jobs; the zone record, the material ids,
    // the bounds, the dam-base level and the document stay.
    void clear();

    // ---- accessors -----------------------------------------------------------
    GvCAD2dApp* getCad() const { return cad; }
    GvBoundCondition* getLoad() { return &load; }
    QList<slopeMat>* getZoneMats() { return &zoneMats; }
    QList<slopePole>* getPoles() { return &poles; }
    QList<slopeRebar>* getRebars() { return &rebars; }
    QList<slopeSoftlayer>* getSoftlayers() { return &softlayers; }
    QList<slopeSearchRange>* getSearchRanges() { return &searchRanges; }
    int getMatid(int zone) const { return zoneMatIds.at(zone); }
    const QList<slopeJob>& getJobs() const { return jobs; }
    const GvSlopeZones& getZones() const { return zones; }

    // ---- geometry queries ----------------------------------------------------
    double getBoundMinX() const { return boundMinX; }
    double getBoundMaxX() const { return boundMaxX; }
    double getBoundMinY() const { return boundMinY; }
    double getBoundMaxY() const { return boundMaxY; }
    QList<QPointF>* getBoundLine() { return &boundLine; }
    QList<QPointF>* getGroundLine() { return &groundLine; }
    // Ground y at x into y; 1 when found, 0 when not.
    int getgroundY(double x, double& y) const;
    // Ground y at x; x itself when the ground line gives none.
    double getYOnGround(double x) const;
    // First zone whose outline holds the point (odd-even rule); -1 for none.
    int getZoneId(double x, double y) const;
    // y0, then every zone boundary above y0 on the vertical at x, ascending;
    // of boundaries closer than 1e-5 the lower stays.
    void getVerticalLine(double x, double y0, QList<double>* ys) const;
    // Every zone boundary on the vertical at x, ascending, each height once:
    // what the vertical lines at x are made of.
    void getVerticalCrossings(double x, QList<double>* ys) const;
    // The vertical line from y0 over the ascending crossings of one vertical,
    // into out (room for count + 1 values); its length.
    static qsizetype crossingsAbove(double y0, const double* crossings, qsizetype count, double* out);
    // Whether a slip surface entering at x1 and leaving at x2 falls in a
    // no-search range.
    bool InSearchRangeNone(double x1, double x2) const;
    slopeMat getSlopeMatbyZoneId(int zone) const { return zoneMats.at(zone); }
    int getWaterLineIndex(const QString& name) const { return int(waterLineNames.indexOf(name)); }
    int getRainLineIndex(const QString& name) const { return int(rainLineNames.indexOf(name)); }
    QString getJobTitle(int job) const { return jobs.at(job).title(); }
    const QList<QList<QPointF>>& getWaterLines() const { return waterLines; }
    const QList<QVector<QPointF>>& getWaterZones() const { return waterZones; }
    const QStringList& getWaterLineNames() const { return waterLineNames; }
    const QList<QList<QPointF>>& getRainLines() const { return rainLines; }
    const QList<slopeSearchRange>& getNoSearchRanges() const { return noSearchRanges; }
    const QList<QPointF>& getAiPoints() const { return aiPoints; }
    double getDamBaseLevel() const { return damBaseLevel; }
    const QList<QPointF>& getZonePoints() const { return zonePoints; }
    const QList<GvSegment>& getZoneSegments() const { return zoneSegments; }

    // Table interpolation, xs ascending, n >= 1; end values held outside.
    static double InterValue(int n, const double* xs, const double* ys, double x);
    // Interpolation along a polyline ordered by x; end values held outside.
    static double InterValue(const QList<QPointF>& line, double x);

    // ---- water bars ----------------------------------------------------------
    // Cuts the column at x from bottom (slice base) to top (ground) into water
    // bars, bottom up. waterLine and rainLine index the phreatic and rain
    // lines, -1 for none; outWater is the outside water level.
    void getWaterBar(int slice, double x, double bottom, double top, double outWater, int waterLine,
                     int rainLine, QList<seepbar>* bars) const;
    // The dry bar from bottom to top: the whole column without phreatic and
    // rain lines. Inline: every slice of every trial surface asks for one.
    static seepbar plainBar(double bottom, double top)
    {
        seepbar bar;
        bar.top = top;
        bar.bottom = bottom;
        bar.height = top - bottom;
        return bar;
    }
    // Outside water level of a phreatic line: its right end's y for side >= 0,
    // its left end's y otherwise; -1e30 without a line.
    double getOutHw(int waterLine, int side) const;

    // ---- seismic coefficient -------------------------------------------------
    // Distribution coefficient at elevation y for an acceleration in g.
    double getAccAi(double acceleration, double y) const;

protected:
    // Fills the model from data gathered from a document; an empty text on
    // success, else the first error.
    QString setdbFromCad(const slopeCadData& data);
    // Warnings; the driver passes them on.
    virtual void msg(const QString& text);
    void bindCad(GvCAD2dApp* doc) { cad = doc; }

private:
    bool makeWaterZone(QList<QPointF>* line, QVector<QPointF>* zone);
    QString fillZones(const slopeCadData& data);
    QString fillItems(const slopeCadData& data);
    QString fillJobs(const slopeCadData& data);
    static void AddRainWaterBars(QList<seepbar>* bars, double bottom, double top, double valueBottom,
                                 double valueTop);
    static void setRainWaterBar(seepbar* bar, double value);
    static double y2U(double top, double rainY, double surfaceCoef, double lineCoef, double y);

    QList<slopeJob> jobs;
    GvCAD2dApp* cad = nullptr;                 // not owned, never used here
    GvSlopeZones zones;
    QList<slopeMat> zoneMats;
    GvBoundCondition load;
    QList<int> zoneMatIds;                     // -1: material not in the table
    QList<slopePole> poles;
    QList<slopeRebar> rebars;
    QList<slopeSearchRange> searchRanges;      // at most two
    QList<slopeSearchRange> noSearchRanges;
    QList<slopeSoftlayer> softlayers;          // at most one
    double damBaseLevel = 0;
    QList<QPointF> aiPoints;                   // (elevation, coefficient), elevation ascending
    QList<QPointF> boundLine;                  // closed, anticlockwise
    QList<QPointF> groundLine;
    QList<QList<QPointF>> waterLines;          // x ascending, spanning the section
    QList<QVector<QPointF>> waterZones;
    QStringList waterLineNames;
    QList<QList<QPointF>> rainLines;
    QStringList rainLineNames;
    QList<double> rainSurfaceCoefs;            // "地表渗透力系数"
    QList<double> rainLineCoefs;               // "浸润线处渗透力系数"
    QList<QPointF> zonePoints;
    QList<GvSegment> zoneSegments;
    double boundMinX = 0;
    double boundMaxX = 0;
    double boundMinY = 0;
    double boundMaxY = 0;
    bool noSearchInOut = true;                 // option taken at the last fill
};

// Overlap length of the height ranges [aBottom, aTop] and [bBottom, bTop]
// (0 when they do not overlap); mid gets the middle of the common part.
inline double rangesOverlap(double aTop, double aBottom, double bTop, double bBottom, double* mid)
{
    const double top = qMin(aTop, bTop);
    const double bottom = qMax(aBottom, bBottom);
    *mid = (top + bottom) / 2;
    return top - bottom >= 0 ? top - bottom : 0.0;
}
// Right-aligned text for fixed-width tables; a character whose 8-bit form
// has the top bit set takes two columns. Always begins with a space.
GVSLOPESTABILITY_EXPORT QString alignRight(const QString& text, int width);
