#pragma once
// The slope-stability driver. It is the slope model itself (filled from data
// gathered from the bound document), the results of the last critical-surface
// search and the report script of the last computation. The document-side
// operations (binding, dialogs, drawings) live in the GUI library.
#include "gvslopestability_export.h"

#include "gvslopedb.h"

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

    // Empties the model and binds the driver to a document (not owned).
    void setCad(GvCAD2dApp* doc);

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
    // Safety factor of the slice set's cut surface for its job, or a negative
    // code; patternReady is 0 on the first call of a run.
    double solv1fs(int patternReady, slopeSlider* s);
    // Search grid counts from the search precision level.
    int NIntervals_n() const;
    int NIntervals_r() const;

    QList<slopeAnswer> answers;
    QStringList reportScript;
    QVariantMap slopeOptions;
    std::unique_ptr<slopeElementSolver> elementSolver;

    friend class TstSlopeDriver;
};
