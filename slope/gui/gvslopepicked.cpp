// Safety factor and exit thrust of a slip surface picked in the drawing,
// for every job, on the GUI thread.
#include "gvslope.h"

#include "geotools.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem2_arc.h"
#include "gvmsg.h"
#include "gvslopedocument.h"
#include "options.h"
#include "slopeelementsolver.h"
#include "slopeslider.h"

#include <QInputDialog>

#include <memory>

namespace {

const int arcType = 2;   // GvCadItem2_Arc: cut with its own centre and radius

} // namespace

// Takes exactly one picked item, checks and fills the model, cuts the surface into slices once and
// then goes through the jobs. Mode 1 gives the safety factor of each job, mode 2 the exit thrust
// for a factor the user enters; with another mode nothing is calculated after the cut. A refused
// model opens a message box, while a refused surface or slice count goes out through info().
void GvSlope::itemsPicked(QList<GvCadItem*>* items, int n, int mode)
{
    if (n != 1 || !items || items->isEmpty())
        return;
    GvCAD2dApp* doc = getCad();
    if (!doc)
        return;
    const QString errorTitle = QStringLiteral("错误信息");

    // Model check; a failed one is marked in the drawing.
    doc->zonesCheck();
    if (!doc->ModelCheck_SlopeOk()) {
        doc->zonesCheck_drawModelErr();
        GvMsg::mbox(errorTitle, QStringLiteral("模型有错误,见输出窗口和图上标注;\n"));
        return;
    }

    // The model from the document.
    GvSlopeDocument::prepare(this);
    // Reads what prepare() has just gathered, so the two calls keep this order; an empty string
    // means the model was filled.
    const QString error = fillModel();
    if (!error.isEmpty()) {
        GvMsg::mbox(errorTitle, error);
        return;
    }
    // Checked before the slider is made, because newSlider() takes the count.
    const int sliceCount = options::getOption_slope(QStringLiteral("土条数量(>10)"), 0).toInt();
    const QString countError = slopeSlider::sliceCountError(sliceCount);
    if (!countError.isEmpty()) {
        emit info(countError);
        return;
    }

    // The surface: one x direction, y up.
    GvCadItem* item = items->first();
    const QList<QPointF> coor = item->GetCoor(true);
    if (!geotools::IsSimplePline(&coor)) {
        emit info(QStringLiteral("滑面形状不符合要求:y=f(x)不唯一;"));
        return;
    }

    makeReport_head(false);
    // As the search makes it: the document's mesh and results, the options.
    const std::unique_ptr<slopeSlider> s = newSlider(sliceCount);
    bool cut = false;
    // An arc is cut with code 0 and its own centre and radius; other items use code 1 and pass
    // zeros for the three.
    if (item->GetType() == arcType) {
        double cx = 0, cy = 0, r = 0;
        static_cast<GvCadItem2_Arc*>(item)->getArc(cx, cy, r);
        cut = s->makeSlices(0, &coor, cx, cy, r);
    } else {
        cut = s->makeSlices(1, &coor, 0, 0, 0);
    }
    if (!cut) {
        emit info(s->errorText);
        return;
    }

    const int jobCount = int(getJobs().size());
    if (mode == 1) {
        emit info(QStringLiteral("计算指定滑动面安全系数..."));
        for (int i = 0; i < jobCount; ++i) {
            // The slices are shared by the jobs, so job index, thrust and factor are set anew in
            // each pass.
            s->jobIndex = i;
            s->exitThrust = 0;
            s->fs = solv1fs(0, s.get());
            // A negative factor marks a failed solution: text and value are reported and the next
            // job still runs.
            if (s->fs < 0) {
                emit info(getJobTitle(i) + s->errorText);
                emit info(QString::number(s->fs, 'g', 6));
                continue;
            }
            drawSlide(s.get(), i, false);
            reportSurface(s.get(), workDir(), false);
            emit info(getJobTitle(i) + QStringLiteral(",Fs=%1").arg(s->fs, 0, 'g', 6));
        }
    } else if (mode == 2) {
        QInputDialog input;
        input.setWindowTitle(tr("计算出口推力"));
        input.setLabelText(tr("输入安全系数:"));
        input.setInputMode(QInputDialog::DoubleInput);
        input.setDoubleDecimals(5);
        input.setDoubleRange(0.001, 1000);
        input.setDoubleValue(1.2);
        if (GvMsg::execModal(&input) != QDialog::Accepted)
            return;
        const double factor = input.doubleValue();
        emit info(QStringLiteral("计算指定滑动面出口推力..."));
        for (int i = 0; i < jobCount; ++i) {
            s->jobIndex = i;
            const QString shortTitle = getJobs().at(i).shortTitle();
            // A job that cannot be set ends the whole run, while a failed thrust solution below
            // skips just that job.
            if (s->setJob() < 0) {
                emit info(shortTitle + s->errorText);
                return;
            }
            s->fs = factor;
            double thrust = 0;
            if (elementSolver->solveThrustVertical(false, s.get(), factor, &thrust) < 0) {
                emit info(shortTitle + s->errorText);
                continue;
            }
            s->exitThrust = thrust;
            drawSlide(s.get(), i, true);
            // A folder of its own keeps the thrust reports apart from the safety factor reports in
            // workDir().
            reportSurface(s.get(), workDir() + QStringLiteral("/出口推力计算"), true);
            emit info(getJobTitle(i) + QStringLiteral(",Push=%1").arg(s->exitThrust, 0, 'g', 6));
        }
    }
}
