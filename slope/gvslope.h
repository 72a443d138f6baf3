#pragma once
// The slope-stability driver. It is the slope model itself (filled from data
// gathered from the bound document), the results of the last critical-surface
// search and the report script of the last computation. The document-side
// operations (binding, dialogs, drawings) live in the GUI library.
#include "gvslopestability_export.h"

#include "gvslopedb.h"
#include "slopecaddata.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <memory>

class GvCadItem;
class slopeSlider;
class slopeElementSolver;

// One critical surface found for a job and a sliding side.
struct GVSLOPESTABILITY_EXPORT slopeAnswer
{
    int shape = 0;               // 0 arc through 1, a, 2; 1 curve through 1, a, b, 2; 2 polyline `nodes`
    double x1 = 0, y1 = 0;       // left end on the ground line (y up)
    double x2 = 0, y2 = 0;       // right end on the ground line
    double xa = 0, ya = 0;       // second drawing point
    double xb = 0, yb = 0;       // third point of a four-point curve
    double r = 0;                // arc radius
    double xc = 0, yc = 0;       // arc centre
    double fs = 1e40;            // 1e40 while nothing was found
    int side = 0;                // 0 slides to the left, 1 to the right
    QList<QPointF> nodes;        // the surface as cut into slices
    bool found = false;
    QString title;
    QString condition;
    QList<QLineF> barLines;      // one segment per slice and material layer
    QList<QColor> barColors;     // colour of each segment of barLines
    int job = 0;
};

class GVSLOPESTABILITY_EXPORT GvSlope : public QObject, public GvSlopedb
{
    Q_OBJECT

public:
    GvSlope();
    ~GvSlope() override;

    // Empties the model and the data gathered from the previous document,
    // and binds the driver to a document (not owned).
    void setCad(GvCAD2dApp* doc);
    // What the next computation reads of the bound document, gathered on the
    // GUI thread (the GUI library gathers it).
    void setCadData(const slopeCadData& data) { cadData = data; }
    const slopeCadData& getCadData() const { return cadData; }
    // Fills the model from the gathered data; the length of the error text,
    // 0 when the model was read without error.
    int dbUpdate();
    // The slope work folder: the document's work folder followed by "/slope",
    // made when missing.
    QString workDir() const;
    // The work folder of a document that has none: the scratch root's "临时文件".
    static QString unsavedWorkFolder();

    // The critical-surface search: mode 0 circular arcs, 1 parabola-type
    // curves. True when every job was searched and the report's summary was
    // written; false on a model error, no or bad search ranges, another mode,
    // a slice count below 1, or Stop. The figures and the hand-over of the
    // report script to the document follow on the GUI thread.
    bool solvMinFs(int mode);
    // The arc search that only fills the answers: no Stop, no report, no
    // files. `level` is accepted and ignored.
    bool minFsArc_weixianqu(double level, QList<double>& left, QList<double>& right);
    // Adds the model's ground line to the bound document as a yellow polyline
    // (the GUI library defines it).
    void drawGroungLine();

    // Surfaces evaluated by the last search, over all jobs.
    qint64 surfacesTried() const { return surfaceCount; }
    // Whether the search keeps, between the trial depths of one pair of
    // ground points, what depends only on the slice sides (the default);
    // off, every trial surface is cut afresh as a picked one is. The
    // benchmark compares the two.
    void setTrialColumnsKept(bool keep) { keepTrialColumns = keep; }

    QList<slopeAnswer>* getAnswers() { return &answers; }
    QStringList* getReportScript() { return &reportScript; }

    // The slope options ("搜索精度级别(1~5)", …) as gathered on the GUI thread.
    void setSlopeOptions(const QVariantMap& values) { slopeOptions = values; }
    QVariant slopeOption(const QString& name, const QVariant& defaultValue) const
    {
        return slopeOptions.value(name, defaultValue);
    }

    void msg(const QString& text) override;

    // ---- document side: defined in the GUI library GvSlopeStabilityGui ----
    // Runs the critical-surface search dialog modally: mode 0 arcs, 1 curves.
    void showDialog(int mode);
    // Safety factor (mode 1) or exit thrust (mode 2) of the one picked
    // surface for every job; n must be 1.
    void itemsPicked(QList<GvCadItem*>* items, int n, int mode);
    // One slip-surface item per answer into the document, titles in a
    // column per sliding side; W is the model width.
    static void drawSlideLines(GvCAD2dApp* cad, const QList<slopeAnswer>* answers, double W);
    // The item of one computed slice set into the bound document.
    void drawSlide(slopeSlider* s, int job, bool push);
    // One figure file per answer in the work folder; the names in answer order.
    QStringList makeReportEmfFiles(GvCAD2dApp* cad, const QList<slopeAnswer>* answers);
    // Appends the figures section to the report script.
    void makeReport_Emf();

    // Read by the slip drawings; set by the search dialog. Not saved.
    static bool ShowBarLine;
    static bool SimpleTitle;
    // Stop request of the running search: set on the GUI thread, polled by the search.
    static std::atomic<bool> giveup;

signals:
    void info(QString text);
    void progressChanged(int percent);

private:
    enum class SearchShape { Arc, Curve };

    // The model from the gathered data; the first error text or none.
    QString fillModel();

    // The candidate entry (left) and exit (right) abscissas of the search
    // ranges; false with a message for a range off the ground line or two
    // ranges of no length.
    bool makeLeftRight(QList<double>& left, QList<double>& right);
    // The ends that abscissas cannot give on a vertical or overhanging ground
    // segment, appended to the ground points of the candidates: its corners
    // and, for arcs, points up the face.
    void addFaceCandidates(bool arcs, QList<QPointF>& left, QList<QPointF>& right);
    bool minFsArc(QList<double>& left, QList<double>& right);
    bool minFsSpline(QList<double>& left, QList<double>& right);
    // The search of every job; with the report it can be stopped (false) and
    // ends with the report text, slice files and summary table.
    bool search(SearchShape shape, const QList<double>& left, const QList<double>& right, bool withReport);
    // A trial surface cut into the slice set.
    bool cutTrial(slopeSlider& s, int kind, const QList<QPointF>& line, double xc, double yc, double r);
    // Every job over every pair of candidates; false when stopped. Fills the
    // answers and the summary lines.
    bool searchJobs(SearchShape shape, const QList<QPointF>& left, const QList<QPointF>& right, bool canStop,
                    slopeSlider& s, QStringList& summary);
    // The found surfaces once more: report text and slice files, then the
    // summary table.
    void reportAnswers(SearchShape shape, slopeSlider& s, const QStringList& summary);
    // A slice set of n slices on this model with the document's results and
    // the analysis options.
    std::unique_ptr<slopeSlider> newSlider(int n);
    // Options by name with the default 0.
    int optionInt(const QString& name) const;
    double optionDouble(const QString& name) const;

    // Safety factor of the slice set's cut surface for its job, or a negative
    // code; patternReady is 0 on the first call of a run.
    double solv1fs(int patternReady, slopeSlider* s);
    // The job's method on the prepared slice set.
    static double methodFs(slopeSlider& s);
    // Search grid counts from the search precision level.
    int NIntervals_n() const;
    int NIntervals_r() const;

    // ---- report script and slice text files ------------------------------------
public:
    // The document's slope material table (GvMaterials::makeSlopeMatTable), as
    // gathered on the GUI thread: a head line, then one line per material.
    void setSlopeMatTable(const QStringList& rows) { slopeMatTable = rows; }
    // The slice text file name of a job title and sliding side (-1 left,
    // +1 right): the title with its path separators replaced, then "_左" or
    // "_右" and ".txt".
    static QString sliceFileName(const QString& title, int slideDirection);

private:
    // Starts the report script: head, option values, material table and the
    // heading of the per-job section. search: a critical-surface search,
    // else a picked surface.
    void makeReport_head(bool search);
    // Appends the computed slice set's block to the report script and writes
    // its slice text file into `folder`, named by the job title (the short
    // title with shortTitle) and the sliding side. A file that cannot be
    // written is reported through info; false then.
    bool reportSurface(slopeSlider* s, const QString& folder, bool shortTitle = false);
    // The result cell of a job: "%1(左)", "%1(右)" or both joined by "^".
    // Both sides wanted: every found record; one side: the found record of
    // the smaller factor (both on a tie). The chosen records are appended to
    // `chosen` when given, left first.
    static QString resultCell(bool bothSides, const slopeAnswer& left, const slopeAnswer& right,
                              QList<slopeAnswer>* chosen = nullptr);
    // Appends the results section: its heading and the summary table (the
    // job table header, then one line per job with a result).
    void makeReport_summary(const QStringList& summary);

    QStringList slopeMatTable;
    friend class TstSlopeReport;

    QList<slopeAnswer> answers;
    QStringList reportScript;
    QVariantMap slopeOptions;
    slopeCadData cadData;
    qint64 surfaceCount = 0;
    bool keepTrialColumns = true;
    std::unique_ptr<slopeElementSolver> elementSolver;

    friend class TstSlopeDriver;
    friend class TstSlopeSearch;
    friend class TstSlopeMorgenstern;
};
