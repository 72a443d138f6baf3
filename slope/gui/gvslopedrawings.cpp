// Slip drawings and report figures: the answers of a search and a computed
// slice set become slip-surface items in the document, and every answer a
// metafile figure of the document's stability view.
#include "gvslope.h"
#include "gvslopedrawings.h"

#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem54_slopeslide.h"
#include "gvdocitemmaker.h"
#include "gvmsg.h"
#include "options.h"
#include "slopeslice.h"
#include "slopeslider.h"
#include "slopewords.h"

#include <QLineF>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QColor surfaceColour(Qt::red);
const int answerWidth = 2;   // search answer, screen and figure
const int pickedWidth = 3;   // picked slice set
const QColor waterColour(0, 170, 255);   // as the phreatic-line items

// The surface of an answer by its shape; another shape adds none.
void addSurface(GvCadItem54_SlopeSlide* item, const slopeAnswer& a)
{
    switch (a.shape) {
    case 0:
        item->AddArc(a.x1, a.y1, a.xa, a.ya, a.x2, a.y2, surfaceColour, answerWidth);
        break;
    case 1:
        item->AddSPLine4p(a.x1, a.y1, a.xa, a.ya, a.xb, a.yb, a.x2, a.y2, surfaceColour, answerWidth);
        break;
    case 2:
        item->AddPolyline(a.nodes, surfaceColour, answerWidth);
        break;
    default:
        break;
    }
}

void addBars(GvCadItem54_SlopeSlide* item, const slopeAnswer& a)
{
    const qsizetype n = std::min(a.barLines.size(), a.barColors.size());
    for (qsizetype i = 0; i < n; ++i)
        item->AddQLine(a.barLines.at(i), a.barColors.at(i), 0);
}

QString answerTitle(const slopeAnswer& a)
{
    return a.title + QStringLiteral(",Fs=%1").arg(a.fs, 0, 'g', 6);
}

// Extent of a side's title column: the first surface's width, held
// between W/1.8 and W.
double columnExtent(const slopeAnswer& a, double W)
{
    double h = a.x2 - a.x1;
    h = std::max(h, W / 1.8);
    h = std::min(h, W);
    return h;
}

using OwnedItems = std::vector<std::unique_ptr<GvCadItem>>;

// The phreatic lines of the seepage states a job takes its pore pressures
// from, in the colour of the drawn water lines (those the figure shows by
// name); none without results or a maker of result items.
OwnedItems fieldPhreaticLines(GvCAD2dApp* cad, const slopeJob& job)
{
    OwnedItems out;
    GvDocItemMaker* maker = GvCAD2dApp::getItemMaker();
    const femStates* states = cad->getSeepStates();
    if (!maker || !states)
        return out;
    QStringList names;
    if (job.seepBeforeKind() == slopeWords::kindField)
        names << job.seepBeforeName();
    if (job.seepKind() == slopeWords::kindField && !names.contains(job.seepName()))
        names << job.seepName();
    for (const QString& name : std::as_const(names)) {
        for (int k = 0; k < states->count(); ++k) {
            if (states->at(k)->getName() != name)
                continue;
            for (GvCadItem* line : maker->makeSeepline(cad, k)) {
                line->SetColor(waterColour);
                line->setLinewidth(answerWidth);
                out.emplace_back(line);
            }
            break;
        }
    }
    return out;
}

} // namespace

double slopeFigureTextHeight(double drawingWidth, double scale)
{
    // A scale of 0 (the option missing) would give titles of height 0.
    if (!(scale > 0))
        scale = 1;
    return drawingWidth * scale / 30;
}

void GvSlope::drawSlideLines(GvCAD2dApp* cad, const QList<slopeAnswer>* answers, double W)
{
    if (!cad || !answers || answers->isEmpty())
        return;
    // Title columns: each side's from the left end of its first surface.
    double h0 = 0, cx0 = 0, cy0 = 0;
    double h1 = 0, cx1 = 0, cy1 = 0;
    for (const slopeAnswer& a : *answers) {
        if (a.side != 1) {
            h0 = columnExtent(a, W);
            cx0 = a.x1;
            cy0 = a.y1;
            break;
        }
    }
    for (const slopeAnswer& a : *answers) {
        if (a.side != 0) {
            h1 = columnExtent(a, W);
            cx1 = a.x1;
            cy1 = a.y1;
            break;
        }
    }
    // One item per answer, the titles of a side going down one text height apart.
    int count0 = 0, count1 = 0;
    for (const slopeAnswer& a : *answers) {
        auto* item = new GvCadItem54_SlopeSlide();
        const QString title = answerTitle(a);
        double t = 0;
        QPointF anchor;
        if (a.side == 0) {
            t = h0 / 20;
            anchor = QPointF(cx0 - h0, cy0 - t * count0);
            ++count0;
        } else {
            t = h1 / 20;
            anchor = QPointF(cx1, cy1 - t * count1);
            ++count1;
        }
        addSurface(item, a);
        addBars(item, a);
        item->setLayername(QStringLiteral("slope"));
        item->setTextHeight(t);
        item->SetTitle(title, QPointF(anchor.x(), -anchor.y()), SimpleTitle);
        item->setBarShow(ShowBarLine);
        item->make();
        cad->addItem(item, true);
    }
}

void GvSlope::drawSlide(slopeSlider* s, int job, bool push)
{
    GvCAD2dApp* doc = getCad();
    if (!doc || !s || s->sliceCount < 1 || job < 0 || job >= getJobs().size())
        return;
    // Title, without the empty rain line and a zero seismic acceleration.
    QString title;
    if (push)
        title = getJobs().at(job).shortTitle()
                + QStringLiteral(",Fs=%1,Push=%2").arg(s->fs, 0, 'g', 6).arg(s->exitThrust, 0, 'g', 6);
    else
        title = getJobTitle(job) + QStringLiteral(",Fs=%1").arg(s->fs, 0, 'g', 6);
    title.remove(QStringLiteral(",无降雨"));
    title.remove(QStringLiteral(",0g"));

    // Anchor: the titles of the jobs stacked above the right end, job 0 highest.
    const double W = (getBoundMaxX() - getBoundMinX()) / 1.8;
    const double h = W / 45;
    const int n = int(getJobs().size()) - job - 1;
    const slopeSlice& first = s->slices[0];
    const slopeSlice& last = s->slices[s->sliceCount - 1];
    const double y = last.rightY + 3 * h * n;
    const double x = s->slideDirection == -1 ? last.rightX - W : last.rightX + first.width;

    auto* item = new GvCadItem54_SlopeSlide();
    QList<QPointF> line;
    for (int i = 0; i < s->sliceCount; ++i)
        line.append(QPointF(s->slices[i].leftX, s->slices[i].leftY));
    line.append(QPointF(last.rightX, last.rightY));
    item->AddPolyline(line, surfaceColour, pickedWidth);
    item->SetTitle(title, QPointF(x, -y), SimpleTitle);
    for (int i = 0; i < s->sliceCount; ++i) {
        const slopeSlice& slice = s->slices[i];
        for (int k = 0; k < slice.layerCount; ++k) {
            const slopeSliceLayer& layer = slice.layers[k];
            const QColor colour = layer.zoneId >= 0 && layer.zoneId < getZoneMats()->size()
                                      ? getSlopeMatbyZoneId(layer.zoneId).color
                                      : QColor(Qt::black);
            item->AddQLine(QLineF(slice.midX, layer.bottomY, slice.midX, layer.topY), colour, 0);
        }
    }
    item->setTextHeight(2 * h);
    item->setBarShow(ShowBarLine);
    item->make();
    doc->addItem(item, true);
}

QStringList GvSlope::makeReportEmfFiles(GvCAD2dApp* cad, const QList<slopeAnswer>* answers)
{
    QStringList files;
    if (!cad || !answers)
        return files;
    const bool blackWhite = options::getOption_slope(QStringLiteral("附图为黑白"), 0).toBool();
    const double scale = options::getOption_slope(QStringLiteral("附图文字缩放"), 0).toDouble();
    const QRectF rect = cad->getItemsBoundRect(QList<int>{54, 18, 19, 20});
    const double t = slopeFigureTextHeight(rect.width(), scale);
    const QString folder = workDir();
    for (int i = 0; i < answers->size(); ++i) {
        const slopeAnswer& a = answers->at(i);
        auto* item = new GvCadItem54_SlopeSlide();
        QStringList seepNames;
        QString rainName;
        OwnedItems water;
        if (a.job >= 0 && a.job < getJobs().size()) {
            const slopeJob& jb = getJobs().at(a.job);
            seepNames << jb.seepBeforeName() << jb.seepName();
            rainName = jb.rainLineName();
            water = fieldPhreaticLines(cad, jb);
        }
        addSurface(item, a);
        addBars(item, a);
        item->setTextHeight(t);
        // Centred one text height below the drawing (scene y down).
        item->SetTitle(answerTitle(a), QPointF(rect.left() + rect.width() / 2, rect.bottom() + t), SimpleTitle);
        item->setHAlign(1);
        item->setBarShow(ShowBarLine);
        item->make();
        const QString file = folder + QStringLiteral("/slopeReportImgine_%1.emf").arg(i);
        QList<GvCadItem*> extras;
        for (const auto& line : water)
            extras << line.get();
        cad->exportEmf_slope(file, item, seepNames, rainName, blackWhite, extras);
        GvMsg::msg(QStringLiteral("滑面图形输出:") + file, false);
        files.append(file);
        delete item;
    }
    return files;
}

void GvSlope::makeReport_Emf()
{
    QStringList& script = *getReportScript();
    script << QStringLiteral("$newline,3") << QStringLiteral("$Text,1,15") << QStringLiteral("5 附图")
           << QStringLiteral("$newline,1");
    const QStringList files = makeReportEmfFiles(getCad(), getAnswers());
    for (const QString& file : files)
        script << QStringLiteral("$Image,") + file;
}
