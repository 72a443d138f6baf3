#pragma once
// The vertical slices of one trial slip surface, and the per-slice forces of
// one job. A search cuts one slice set for every trial surface: once warm, a
// cut and a job set-up reuse their storage and allocate nothing.
#include "gvslopestability_export.h"

#include "slopedbrecords.h"
#include "slopeslice.h"
#include "slopesliceforces.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class GvCAD2dApp;
class GvSlopedb;
class femdb;
class femStates;
struct slopeJob;

class GVSLOPESTABILITY_EXPORT slopeSlider
{
public:
    // Most slices of a surface: each holds some 7 kB, and the methods' work
    // grows with the count.
    static constexpr int maxSlices = 2000;
    // Why a slice count cannot be cut (below 1 or above maxSlices); empty
    // when it can.
    static QString sliceCountError(int n);

    // n slices; a count that sliceCountError refuses gets none, and every
    // cut then fails with that text.
    slopeSlider(int n, GvSlopedb* db);
    slopeSlider(const slopeSlider&) = delete;
    slopeSlider& operator=(const slopeSlider&) = delete;
    ~slopeSlider();

    // Cuts the surface into the slices: kind 0 a circular arc with centre
    // (xc, yc) and radius r, `line` its polyline; any other kind the polyline
    // `line`. False with errorText on a geometry error.
    bool makeSlices(int kind, const QList<QPointF>* line, double xc, double yc, double r);
    // A trial surface of a search, cut as makeSlices cuts it, but what
    // depends only on the slice sides (the top profile, the slice tops, the
    // zone boundaries above every base middle) is kept from the previous
    // trial with the same entry and exit: a search tries many depths
    // between one pair of ground points. The layer texts stay empty, and
    // the slice outlines and element data (nodes, spring directions) too
    // unless the model has loads.
    bool makeTrialSlices(int kind, const QList<QPointF>* line, double xc, double yc, double r);
    // Forces of job jobIndex; the seepage-field status (negative: failure),
    // 0 when no seepage field was evaluated.
    int setJob();
    // Highest vertex of slice polygon i within 1e-5 of x; 1e-30 for none.
    double topYAtX(int i, double x) const;
    // Phreatic-line water, weights and seismic forces of every slice into
    // `target`; waterLine is a line name or "无渗流".
    void waterLineForces(QStringView waterLine, const QString& rainLine, slopeSliceForces* target);
    // Weights, seepage and seismic forces of every slice from the seepage
    // state `stateName` into `target`; 0, or -1 on failure.
    int seepageFieldForces(QStringView stateName, slopeSliceForces* target);
    // Base strength and excess pore pressure of every slice for the job, at
    // iteration `iteration` with trial factor `trialFs`. False with errorText
    // when a strength source is missing or a base has no strength.
    bool updateStrength(int iteration, double trialFs);
    // Loads, piles and reinforcement of the model onto the slices of the cut.
    void applyLoads();
    // Captions of the slice geometry and mechanics tables, aligned to width 12.
    static QStringList sliceTableCaptions();
    static QStringList forceTableCaptions();
    // The slip base: every slice's left end, then the exit point.
    QList<QPointF> baseLine() const;
    // The report block of the computed surface, appended to `out`: title,
    // safety factor or exit thrust, surface and, with reportProcess, the
    // slice tables.
    void makeReport(QStringList* out);
    // The block less its report commands, as a GBK text file; the folder is
    // made when missing. False when the file could not be written.
    bool makeReportFile(QString fileName);

    const slopeJob& job() const;

    int jobIndex = 0;
    slopeSlice* slices = nullptr;
    slopeSliceForces* forces = nullptr;
    slopeSliceForces* forcesBeforeDrawdown = nullptr;
    int sliceCount = 0;
    int slideDirection = -1;
    int surfaceKind = 0;
    double centreX = 0;
    double centreY = 0;
    bool followsWeakLayer = false;
    double fs = 0;
    double exitThrust = 0;
    double resistingSum = 0;
    double drivingSum = 0;
    bool hasNonlinearBase = false;
    int nodeCount = 0;
    int springNodeCount = 0;
    int elementCount = 0;
    QString errorText;
    GvCAD2dApp* cad = nullptr;
    // What the document holds of its finite-element results, set by the
    // creator like `cad`: the mesh, the seepage and the stress states.
    const femdb* mesh = nullptr;
    const femStates* seepStates = nullptr;
    const femStates* stressStates = nullptr;
    int seepIntegrationLevel = 0;        // option "渗流力积分精度(1~5)"
    int verticalSeismicOption = 0;       // option "计算垂直地震惯性力"
    bool reportProcess = false;          // option "包含计算过程": slice tables in the report block
    GvSlopedb* db = nullptr;
    double maxSideHeight = 0;
    QList<QPointF> topProfile;           // ground between entry and exit, x decreasing
    QList<QVector<QPointF>> slicePolygons;
    double loadSumX = 0;
    double loadSumY = 0;
    QString loadTotalText;
    QString rainLineName;                // rain line of the last job set-up

private:
    // What a trial cut keeps per slice for one entry and exit.
    struct Columns
    {
        bool valid = false;
        double entryX = 0;
        double exitX = 0;
        std::vector<qsizetype> tops;       // top profile indices of each slice's outline
        std::vector<int> topStart;         // slice i's from topStart[i] to topStart[i + 1]
        std::vector<double> sideTops;      // highest of them at the left and the right side; -inf for none
        std::vector<double> crossings;     // zone boundaries on the vertical at each base middle
        std::vector<int> gapZones;         // zone between crossings k and k + 1 of a slice
        std::vector<int> crossingStart;    // slice i's from crossingStart[i] to crossingStart[i + 1]
        std::vector<double> line;          // scratch: the vertical line of one slice
    };

    // The base of the cut; a trial arc may skip the full crossing test
    // where arcMeetsOnlyAtEnds settles it.
    bool cutBase(int kind, const QList<QPointF>* line, double xc, double yc, double r, bool trial = false);
    void makeTopProfile(double entryX, double exitX);
    void makeSlicePolygons();
    void buildColumns(double entryX, double exitX);
    void followWeakLayer();
    void setBaseGeometry(double r);
    bool makeLayers();
    bool layersFromColumns();
    // The layers of slice s from its vertical line ys; zones from the kept
    // gaps of its column when given, else from the model.
    bool setLayers(slopeSlice& s, const double* ys, qsizetype count, const double* crossings, const int* gapZones,
                   qsizetype crossingCount, bool withText);
    void setSideTops();
    void makeElements();
    void numberNodes();
    void setError(const QString& text);
    void applyNodalLoads();
    void resultants();
    void totalText();
    void applyPiles();
    void applyRebars();
    void updateBaseStresses(int iteration, double trialFs);
    slopeSliceForces* strengthTarget() const;
    void seismicToNodes(const slopeSlice& s, slopeSliceForces& R) const;
    // Every slice's record of `target` back to zero.
    void clearForces(slopeSliceForces* target) const;

    int requestedCount = 0;
    Columns columns;
    std::unique_ptr<slopeSlice[]> sliceStore;
    std::unique_ptr<slopeSliceForces[]> forceStore;
    std::unique_ptr<slopeSliceForces[]> forceBeforeStore;
    // Scratch lists, kept between cuts for their capacity.
    QList<QPointF> crossings;
    QList<QPointF> cutLine;
    QList<double> verticalYs;
    QList<seepbar> bars;
    QList<int> seepNodeVars;
    QList<int> seepEleVars;
    bool beforeDrawdownZero = false;   // forcesBeforeDrawdown holds zeros only
    bool loadNodalZero = false;        // every slice's loadNodal holds zeros only
};
