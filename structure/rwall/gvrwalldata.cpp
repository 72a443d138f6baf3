// The retaining-wall check: input from the document, then the checks of
// the structure-stability kernel.
#include "gvrwalldata.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditemmaker.h"
#include "gvglobal.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvweightblock.h"
#include "loadonpoint.h"
#include "propertydata.h"
#include "vhcadsolver.h"
#include "vhsolver.h"

#include <QLineF>

#include <memory>

namespace {

constexpr int typeRetainingWall = 50;
constexpr int outlineNodes = 12;   // the last repeats the first
constexpr int selfWeightType = 0;

// The items a figure of the section shows: the wall, zones, weight blocks,
// level marks, heads, loads and pressures.
const QList<int> figureTypes{50, 10, 11, 70, 71, 72, 73, 13, 14, 15, 18, 21, 25, 26, 29, 48, 61, 62, 63, 64, 65, 66, 67};

QString sectionFigure(GvCAD2dApp* document)
{
    QList<GvCadItem*> items = document->GvItems(figureTypes);
    if (items.isEmpty())
        return QString();
    std::unique_ptr<GvCadItem> title(GvCadItemMaker::makeGraphTitleItem(
        GvCadItemMaker::makeBoundRect(items), QStringLiteral("挡土墙计算断面与作用力分布图"), 1));
    if (title)
        items << title.get();
    const QString file = GvGlobal::makeNewFileName(QStringLiteral("rwall"), QStringLiteral(".emf"));
    return GvCadItemMaker::makeWmf(items, file) ? QStringLiteral("$Image,") + file : QString();
}

} // namespace

int GvRWallData::refuse(GvCAD2dApp* document, const QString& reason)
{
    why = reason;
    document->info_Scroll(reason);
    return -1;
}

void GvRWallData::setBaseStrength(double friction, double cohesion)
{
    vh.frictionCoefficient = friction;
    vh.cohesion = cohesion;
}

int GvRWallData::make(GvCAD2dApp* document)
{
    ready = false;
    why.clear();
    vh.loads.clear();
    vh.report.lines.clear();
    vh.resultRows.lines.clear();
    if (!document)
        return -1;

    // 1. The one finished wall.
    const QList<GvCadItem*> walls = document->GvItems(typeRetainingWall);
    if (walls.isEmpty())
        return refuse(document, QStringLiteral("挡土墙求解:未见挡土墙!"));
    if (walls.size() > 1)
        return refuse(document, QStringLiteral("挡土墙求解:挡土墙不唯一!"));
    GvCadItem* wall = walls.first();
    QList<QPointF> outline = wall->GetCoor(true);
    if (outline.size() != outlineNodes)
        return refuse(document, QStringLiteral("挡土墙求解:挡土墙图形不完整!"));
    outline.removeLast();

    // 2. Its weight from the unit weight of its material.
    const QString material = wall->GetProperty()->GetValue(QStringLiteral("材料名")).toString();
    GvMaterials* materials = document->getMaterials();
    const int id = materials->getMatId(material);
    const double gamma = id >= 0 ? materials->getMatById(id)->getGama() : 0;
    if (!(gamma > 0))
        return refuse(document, QStringLiteral("挡土墙求解:挡土墙材料\"%1\"没有容重!").arg(material));
    const GvWeightBlock::Weight w = GvWeightBlock::uniform(outline, gamma, 1.0);
    if (!w.hasCentroid)
        return refuse(document, QStringLiteral("挡土墙求解:挡土墙面积为0!"));

    // 3. The base: the bottom of the slab, front toe P0 to heel P2, left
    //    toe first; its angle counter-clockwise.
    QLineF base(outline.at(0), outline.at(2));
    if (base.x2() < base.x1())
        base = QLineF(base.p2(), base.p1());
    if (base.length() <= 0)
        return refuse(document, QStringLiteral("挡土墙求解:挡土墙底宽为0!"));
    vh.baseLine = base;
    double angle = QLineF(base.x1(), -base.y1(), base.x2(), -base.y2()).angle();
    if (angle > 180)
        angle -= 360;
    vh.baseAngle = angle;
    vh.baseWidth = 1;   // per metre of wall

    // 4. Every item's loads and the wall's weight; an item that could not
    //    give a load it was drawn for stops the check, as a number that is
    //    none does.
    vh.loads.seismicCoef = 0;
    document->getBcLoad_new(&vh.loads);
    const QString fault = vh.loads.unusable();
    if (!fault.isEmpty()) {
        vh.loads.clear();
        return refuse(document, QStringLiteral("挡土墙求解:") + fault);
    }
    LoadOnPoint self;
    self.x = w.centroid.x();
    self.y = w.centroid.y();
    self.fy = w.weight;
    self.type = selfWeightType;
    self.kind = 0;
    self.name = QStringLiteral("挡土墙自重");
    self.note = QStringLiteral("W=容重*面积=%1*%2").arg(gamma).arg(-w.weight / gamma);
    vh.loads.pointLoads.append(self);
    vh.loads.sortByType();
    ready = true;
    return 0;
}

int GvRWallData::test(GvCAD2dApp* document)
{
    if (!ready || !document)
        return -1;
    VhSolver::Figures figures;
    figures.model = [document] { return sectionFigure(document); };
    figures.sigma = [](QLineF base, double l, double r) { return VhCadSolver::rtf_sigmaWmf(base, l, r); };
    VhSolver::solv(&vh, figures);
    document->info_Scroll(QStringLiteral("挡土墙稳定计算:"));
    for (const QString& row : std::as_const(vh.resultRows.lines))
        document->info_Scroll(row);
    return 0;
}
