#include "waternetapp.h"

#include "geotools.h"
#include "gvactiongroup.h"
#include "gvcaditem93_streamline.h"
#include "gvcadundo.h"
#include "gvcommonaction.h"
#include "gvwncad.h"
#include "gvwnjobdialog.h"
#include "gvwnresultitems.h"
#include "gvwnsolver.h"

#include <QAction>
#include <QPushButton>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

const QString stageName = QStringLiteral("水网计算");
const int streamLineType = 93;

} // namespace

WaterNetApp::WaterNetApp(const QString& path) : GvMainWindowWithCad(0)
{
    // 1. Menus: file, drawing, modify, view, snap, text height, the
    //    network model and its solution, help; the channel page.
    using A = GvCommonAction;
    actionGroups = {A::Actions_file(1),      A::Actions_cadDraw(2),   A::Actions_cadModify(3),
                    A::Actions_cadView(4),   A::Actions_snap(5),      A::Actions_textHeight(6),
                    A::waterNet_model(7),    A::waterNet_solv(8),     A::Actions_help(13)};
    for (GvActionGroup* g : std::as_const(actionGroups))
        g->setParent(this);
    loadActions(actionGroups);
    makeRecientFilesMenu();
    readRecientFiles();
    if (!statusButtons.isEmpty())
        statusButtons.first()->hide();   // a network has no mesh
    addChannelPage();

    // 2. The first network, or the file named.
    createCad(stageName, QString());
    if (!path.isEmpty()) {
        slot_msg0(path);
        openfile(path);
    }
}

WaterNetApp::~WaterNetApp() = default;

GvCAD2dApp* WaterNetApp::newCad()
{
    return new GvWNCad();
}

GvWNCad* WaterNetApp::network() const
{
    return qobject_cast<GvWNCad*>(currentDocument());
}

// --- commands -------------------------------------------------------------------

void WaterNetApp::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    if (!runNetworkLabel(action->text()))
        GvMainWindowWithCad::slot_commandfromMenu(action);
}

bool WaterNetApp::runNetworkLabel(const QString& label)
{
    GvWNCad* doc = network();
    if (!doc)
        return false;
    if (openEditor(label))
        return true;
    if (label == u("线条定义为河道"))
        doc->pickItem_makeStreamLine();
    else if (label == u("固定水位点"))
        doc->drawPointH(QString());
    else if (label == u("固定流量点"))
        doc->drawPointQ(QString());
    else if (label == u("标注测点"))
        doc->drawPointPos(QString());
    else if (label == u("求解"))
        openSolveDialog();
    else if (label == u("结果:沿程水流(时段)"))
        drawResults(postCommand::AlongReachesOverPeriod);
    else if (label == u("结果:沿程水流(时刻)"))
        drawResults(postCommand::AlongReachesAtInstants);
    else if (label == u("结果:时程线"))
        drawResults(postCommand::TimeHistories);
    else if (label == u("结果:表格"))
        slot_msg0(u("结果表格尚未提供,请用\"结果:沿程水流\"或\"结果:时程线\"查看结果,"));
    else
        return false;
    return true;
}

void WaterNetApp::slot_commandfromDockPage(QString command)
{
    // "<page title>,<name>[,x,y]" from the channel page; x, y a scene point.
    // The name is what lies between the title and the point, commas and
    // all.
    const QStringList f = command.split(QLatin1Char(','));
    const QString word = f.value(0);
    GvWNCad* doc = network();
    if (doc && f.size() >= 4 && (word == u("设置河道断面") || word == u("设置过流建筑物"))) {
        bool okx = false, oky = false;
        const QPointF at(f.at(f.size() - 2).toDouble(&okx), f.at(f.size() - 1).toDouble(&oky));
        if (okx && oky)
            placeOnChannel(f.mid(1, f.size() - 3).join(QLatin1Char(',')), at, word == u("设置河道断面") ? 0 : 1);
        return;
    }
    if (doc && f.size() >= 2 && word == u("设置边界条件")) {
        const QString name = f.mid(1).join(QLatin1Char(','));
        // A rating curve is no node condition: every run would refuse it.
        const int curve = doc->db().curves.indexOfName(name);
        if (curve >= 0 && doc->db().curves.type(curve) == GvWNCurves::LevelOfDischarge) {
            slot_msg0(u("水位流量关系曲线\"%1\"不能作为节点边界条件,未设置,").arg(name));
            return;
        }
        doc->drawWNBc(name);
        return;
    }
    GvMainWindowWithCad::slot_commandfromDockPage(command);
}

bool WaterNetApp::placeOnChannel(const QString& name, QPointF at, int table)
{
    // 1. The centre line nearest to the point, within ten pixels of it
    //    (the pick snaps onto the line; a point beside every line is
    //    refused rather than put on the nearest channel far away).
    GvWNCad* doc = network();
    GvCadItem93_StreamLine* nearest = nullptr;
    QPointF onLine;
    double best = 0;
    for (GvCadItem* item : doc->GvItems(streamLineType)) {
        auto* line = qobject_cast<GvCadItem93_StreamLine*>(item);
        if (!line || line->centreLine.size() < 2)
            continue;
        const double L = GvCadItem93_StreamLine::nearestChainage(line->centreLine, at);
        const double length = geotools::polylineLenth(&line->centreLine);
        const QPointF p = geotools::PointAtPline(&line->centreLine, length > 0 ? L / length : 0);
        const double d = QLineF(p, at).length();
        if (d <= std::max(line->pixelSize, 1e-6) && (!nearest || d < best)) {
            nearest = line;
            onLine = p;
            best = d;
        }
    }
    const QString what = table == 0 ? u("断面") : u("过流建筑物");
    if (!nearest) {
        slot_msg0(u("点(%1,%2)不在河道上,%3%4未设置,")
                      .arg(at.x(), 0, 'g', 6)
                      .arg(-at.y(), 0, 'g', 6)
                      .arg(what, name));
        return false;
    }

    // 2. One undo step: the line as it was, then the new row.
    doc->undoAddStep();
    doc->getUndo()->registerItem(nearest, GvCadUndo::Kind::Modified);
    if (!nearest->AddSection(onLine, name, table))
        return false;
    const QString channel = nearest->GetProperty()->GetValue(u("名称")).toString();
    slot_msg0(u("河道%1:%2%3位于%4m")
                  .arg(channel, what, name)
                  .arg(GvCadItem93_StreamLine::nearestChainage(nearest->centreLine, onLine), 0, 'f', 2));
    doc->viewport()->update();
    return true;
}

// --- solve and results ----------------------------------------------------------

GvWNJobDialog* WaterNetApp::openSolveDialog()
{
    GvWNCad* doc = network();
    if (!doc)
        return nullptr;
    // One dialog at a time; a run goes on with the network it started on.
    if (solveDialog && !solveDialog->isRunning() && solveNetwork != doc)
        solveDialog->close();
    if (!solveDialog) {
        solveDialog = new GvWNJobDialog(this);
        solveDialog->setAttribute(Qt::WA_DeleteOnClose);
        solveDialog->setCad(doc);
        solveNetwork = doc;
        connect(solveDialog, &GvWNJobDialog::sig_runEnded, this, [this](int result) {
            if (result == GvWNSolver::Done && solveNetwork) {
                slot_msg0(u("求解完成:%1个时刻的结果").arg(solveNetwork->states().count()));
                for (const QString& line : std::as_const(solveNetwork->states().report))
                    slot_msg0(line);
            } else {
                slot_msg0(u("求解未完成(代码%1),原有结果保留").arg(result));
            }
        });
    }
    solveDialog->show();
    solveDialog->raise();
    return solveDialog;
}

void WaterNetApp::drawResults(int mode)
{
    GvWNCad* doc = network();
    if (doc->states().count() == 0) {
        slot_msg0(u("没有计算结果,"));
        return;
    }
    postCommand request;
    if (chooseResults(mode, request))
        placeResultGraphs(request);
}

int WaterNetApp::placeResultGraphs(const postCommand& request)
{
    GvWNCad* doc = network();
    if (!doc)
        return 0;
    QList<GvCadItem*> graphs = request.mode == postCommand::TimeHistories
                                   ? GvWNResultItems::makePostItems_tLine(doc->states(), request)
                                   : GvWNResultItems::makePostItems(doc->states(), request);
    if (graphs.isEmpty()) {
        slot_msg0(u("没有可绘制的结果,"));
        return 0;
    }
    // Three graphs to a row under everything drawn so far, each a third as
    // wide as the drawing (at least 100).
    const QRectF drawn = doc->getItemsBoundRect_scene();
    const double w = std::max(drawn.width() / 3, 100.0);
    const double h = 0.6 * w;
    GvWNCad::ArrangeItems9496(graphs, drawn.left(), drawn.bottom() + 0.1 * h, w, h, 3);
    doc->addItems(graphs);
    doc->view_zoomAll();
    slot_msg0(u("结果图:%1幅").arg(graphs.size()));
    return int(graphs.size());
}

void WaterNetApp::networkChanged(GvWNCad* doc)
{
    if (doc)
        doc->updateStreamModelTempData();
}
