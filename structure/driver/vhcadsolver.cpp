#include "vhcadsolver.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem21_loadq.h"
#include "gvcaditem60_valuesegments.h"
#include "gvcaditemmaker.h"
#include "gvglobal.h"
#include "propertydata.h"
#include "vhdata.h"
#include "vhsolver.h"

#include <cmath>
#include <memory>

namespace {

constexpr int typeBaseLine = 48;
constexpr int typeAiLine = 80;

// The items (in order) as an enhanced metafile; the file name, or empty.
QString writeFigure(const QList<GvCadItem*>& items, const QString& file)
{
    return GvCadItemMaker::makeWmf(items, file) ? file : QString();
}

// A title centred under the items.
std::unique_ptr<GvCadItem> titleUnder(const QList<GvCadItem*>& items, const QString& text)
{
    return std::unique_ptr<GvCadItem>(GvCadItemMaker::makeGraphTitleItem(GvCadItemMaker::makeBoundRect(items), text, 1));
}

QString imageLine(const QString& file)
{
    return file.isEmpty() ? QString() : QStringLiteral("$Image,") + file;
}

} // namespace

int VhCadSolver::getDataFromCad(GvCAD2dApp* doc, VhData* data, QString& message)
{
    // 1. The one base line.
    const QList<GvCadItem*> bases = doc->GvItems(typeBaseLine);
    if (bases.isEmpty()) {
        message = QStringLiteral("未见底滑面！");
        return -1;
    }
    if (bases.size() > 1) {
        message = QStringLiteral("底滑面不唯一！");
        return -1;
    }
    // 2-3. Left toe first, its angle counter-clockwise; a base of no
    //      length, or of ends that are no numbers, is none.
    GvCadItem* base = bases.first();
    const QList<QPointF> ends = base->GetCoor(true);
    if (ends.size() < 2) {
        message = QStringLiteral("未见底滑面！");
        return -1;
    }
    QLineF line(ends.at(0), ends.at(1));
    if (line.x2() < line.x1())
        line = QLineF(line.p2(), line.p1());
    for (double v : {line.x1(), line.y1(), line.x2(), line.y2()}) {
        if (!std::isfinite(v)) {
            message = QStringLiteral("底滑面端点坐标%1不是有限数值！").arg(v);
            return -1;
        }
    }
    if (!(line.length() > 0)) {
        message = QStringLiteral("底滑面长度为0！");
        return -1;
    }
    // 4. The structure's width: areas and the base's strength multiply by it.
    const QVariant typed = base->GetProperty()->GetValue(QStringLiteral("宽度(m)"), QVariant(0));
    bool numeric = false;
    const double width = typed.toDouble(&numeric);
    if (!numeric || !std::isfinite(width) || !(width > 0)) {
        message = QStringLiteral("底滑面宽度(m)=%1不可用,须为大于0的数值！")
                      .arg(numeric ? QString::number(width) : typed.toString());
        return -1;
    }
    // 5. With an earthquake, the one distribution line, checked before
    //    anything is changed.
    const double ah = data->loads.seismicCoef;
    if (!std::isfinite(ah)) {
        message = QStringLiteral("地震加速度%1g不是有限数值！").arg(ah);
        return -1;
    }
    QList<QPointF> ai;
    if (ah != 0) {
        const QList<GvCadItem*> lines = doc->GvItems(typeAiLine);
        if (lines.size() > 1) {
            message = QStringLiteral("加速度分布图形不唯一！");
            return -1;
        }
        if (lines.isEmpty()) {
            message = QStringLiteral("未见加速度分布图形！");
            return -1;
        }
        auto* aiLine = static_cast<GvCadItem21_Loadq*>(lines.first());
        const QList<QPointF> nodes = aiLine->GetCoor(true);
        const QList<double> values = aiLine->getValues();
        for (qsizetype i = 0; i < nodes.size() && i < values.size(); ++i)
            ai << QPointF(nodes.at(i).y(), values.at(i));
        if (ai.size() > 1 && ai.last().x() < ai.first().x())
            std::reverse(ai.begin(), ai.end());
    }
    // 6. Every item's loads, the distribution in place for the inertia,
    //    gathered aside: an item that could not give a load it was drawn
    //    for stops the check with its reason, and so does a number that is
    //    none; the data stay as they were.
    GvBcLoad gathered;
    gathered.seismicCoef = ah;
    gathered.aiLine = ah != 0 ? ai : data->loads.aiLine;
    doc->getBcLoad_new(&gathered);
    const QString unusable = gathered.unusable();
    if (!unusable.isEmpty()) {
        message = unusable;
        return -1;
    }
    gathered.sortByType();
    data->baseLine = line;
    double angle = QLineF(line.x1(), -line.y1(), line.x2(), -line.y2()).angle();
    if (angle > 180)
        angle -= 360;
    data->baseAngle = angle;
    data->baseWidth = width;
    if (ah != 0)
        data->aiPoints = ai;
    data->loads = gathered;
    return 0;
}

void VhCadSolver::solv(GvCAD2dApp* doc, VhData* data)
{
    VhSolver::Figures figures;
    figures.model = [doc] { return rtf_modelWmf(doc); };
    figures.sigma = [](QLineF base, double l, double r) { return rtf_sigmaWmf(base, l, r); };
    VhSolver::solv(data, figures);
}

QString VhCadSolver::rtf_modelWmf(GvCAD2dApp* doc)
{
    // 1. The blocks, marks, outlines and loads of the section.
    const QList<int> types{70, 71, 72, 73, 10, 11, 14, 15, 18, 21, 25, 26, 29, 61, 62, 63, 64, 65};
    QList<GvCadItem*> items = doc->GvItems(types);
    if (items.isEmpty())
        return QString();
    // 2-4. A title under them, the file, the title gone again.
    auto title = titleUnder(items, QStringLiteral("计算断面与作用力分布图"));
    items << title.get();
    return imageLine(writeFigure(items, GvGlobal::makeNewFileName(QStringLiteral("gate"), QStringLiteral(".emf"))));
}

QString VhCadSolver::rtf_sigmaWmf(QLineF base, double sigmaLeft, double sigmaRight)
{
    // 1. Two segments from the toes to the middle with the end stresses.
    GvCadItem60_valueSegments values;
    const double middle = (sigmaLeft + sigmaRight) / 2;
    values.addSeg(QLineF(base.p1(), base.center()), sigmaLeft, middle, -1);
    values.addSeg(QLineF(base.center(), base.p2()), middle, sigmaRight, -1);
    if (values.nodes.isEmpty())
        return QString();
    // 2. Text height from the base's length; the scale follows from it.
    const double h = base.length() / 20;
    values.GetProperty()->setPropertyValue_noSignal(QStringLiteral("字高"), h);
    values.textHeight = h;
    values.make();
    // 3. Title and file.
    QList<GvCadItem*> items{&values};
    auto title = titleUnder(items, QStringLiteral("地基应力分布图(KPa)"));
    items << title.get();
    return imageLine(writeFigure(items, GvGlobal::makeNewFileName(QStringLiteral("base"), QStringLiteral(".emf"))));
}
