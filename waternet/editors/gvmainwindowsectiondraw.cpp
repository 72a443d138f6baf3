#include "gvmainwindowsectiondraw.h"

#include "geotools.h"
#include "gvcad2dapp.h"
#include "gvcaditem13_level.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem6_dimx.h"
#include "gvcaditem94_graph.h"
#include "gvcommonaction.h"
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvwnsection.h"
#include "propertydata.h"

#include <cmath>

namespace {

const QString roughnessName = QStringLiteral("糙率");

// The extent of everything drawn, labels included (scene, y down).
QRectF drawingRect(const QList<GvCadItem*>& items)
{
    QRectF r;
    for (GvCadItem* item : items)
        r |= item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect());
    return r;
}

bool hasRoughness(const GvCadItem* item)
{
    return item->GetProperty() && item->GetProperty()->hasPropertyName(roughnessName);
}

// One graph of a table, in its frame, named when `name` is not empty.
GvCadItem94_graph* tableGraph(int type, const QRectF& frame, const QList<QPointF>& values, bool tiny,
                              const QString& name)
{
    auto* g = new GvCadItem94_graph(type);
    g->setFrameRect(frame);
    g->setSpline(false);
    g->setTextHeight_auto();
    if (tiny)
        g->setValueLine_autoMinMax_tiny(values);
    else
        g->setValueLine_autoMinMax(values);
    if (!name.isEmpty())
        g->setNameInProperty(name);
    g->make();
    return g;
}

} // namespace

GvMainwindowSectionDraw::GvMainwindowSectionDraw(GvWNSection* section)
    : GvWNDrawWindow(&GvCommonAction::waterNet_section), section(section)
{
    if (section)
        drawSection();
}

int GvMainwindowSectionDraw::makeSection(GvWNSection& s)
{
    // 1. The items of the line types; none closes the window and the
    // section is refused below for want of lines.
    const QList<GvCadItem*> items = drawnItems(GvCAD2d::lineTypeList());
    if (items.isEmpty())
        close();

    // 2. Ground lines are those with a roughness, y up.
    for (GvCadItem* item : items) {
        if (!hasRoughness(item))
            continue;
        s.lines.append(item->GetCoor(true));
        s.roughness.append(item->GetProperty()->GetValue(roughnessName, QVariant(0)).toDouble());
    }

    // 3. Tables, then the whole drawing goes with the section.
    if (!GvWNSection::makeHydroParameterFuctions(&s)) {
        // A roughness that is not positive is named: the line looks right.
        QString why;
        for (qsizetype i = 0; i < s.roughness.size() && why.isEmpty(); ++i) {
            if (!(s.roughness.at(i) > 0) || !std::isfinite(s.roughness.at(i)))
                why = QStringLiteral("糙率须大于0,第%1条地面线的糙率为%2,").arg(i + 1).arg(s.roughness.at(i));
        }
        GvMsg::mbox(GvGlobal::AppName, QStringLiteral("断面形状有误,") + why);
        return 1;
    }
    s.drawing = QVariant(GvCAD2d::itemstoByteArray(drawnItems()));
    return 0;
}

void GvMainwindowSectionDraw::drawSection()
{
    if (section)
        showDrawing(section->drawing.toByteArray());
}

void GvMainwindowSectionDraw::AutoDim()
{
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;
    // 1. Text height and the three places of the marks, from the extent.
    const QList<GvCadItem*> items = drawnItems(GvCAD2d::lineTypeList());
    const QRectF r = drawingRect(drawnItems());
    const double t = 0.125 * r.height();
    const double left = r.x() - 0.3 * t, right = r.x() + r.width() + 0.3 * t, top = r.y() - 0.2 * t;

    for (GvCadItem* item : items) {
        if (!hasRoughness(item))
            continue;
        // 2. The roughness halfway along the line.
        const double n = item->GetProperty()->GetValue(roughnessName, QVariant(0)).toDouble();
        const QList<QPointF> coor = item->GetCoor(false);
        auto* text = new GvCadItem22_Text1p(QStringLiteral("n=%1").arg(QString::number(n, 'g', 6)),
                                            geotools::PointAtPline(&coor, 0.5));
        text->setTextHeight(t);
        text->make();
        doc->addItem(text, true);

        const int type = item->GetType();
        if (type != 1 && type != 4 && type != 12)
            continue;
        const QList<QPointF> nodes = *item->GetNodes();

        // 3. A level mark at every node that is not level with its
        // neighbour, on the side the line falls away from.
        for (int i = 0; nodes.size() >= 2 && i < nodes.size(); ++i) {
            const QPointF& p = nodes[i];
            const QPointF& q = i + 1 < nodes.size() ? nodes[i + 1] : nodes[i - 1];
            const double dx = q.x() - p.x(), dy = q.y() - p.y();
            if (std::abs(dy) < 0.1)
                continue;
            const bool onLeft = dx / dy >= 0;
            const QList<QPointF> ends = onLeft ? QList<QPointF>{QPointF(left, p.y()), QPointF(left - 3 * t, p.y())}
                                               : QList<QPointF>{QPointF(right, p.y()), QPointF(right + 3 * t, p.y())};
            auto* mark = new GvCadItem13_Level();
            mark->setTextHeight(t);
            mark->SetNodes(&ends, 1);
            doc->addItem(mark, true);
        }

        // 4. A horizontal dimension over every segment that is not upright.
        for (int i = 0; i + 1 < nodes.size(); ++i) {
            const double x1 = nodes[i].x(), x2 = nodes[i + 1].x();
            if (std::abs(x2 - x1) < 0.1)
                continue;
            const QList<QPointF> dim{QPointF(x1, top), QPointF(x2, top), QPointF(0.5 * (x1 + x2), top - t)};
            auto* d = new GvCadItem6_DimX();
            d->setTextHeight(t);
            d->SetNodes(&dim, 1);
            doc->addItem(d, true);
        }
    }
}

void GvMainwindowSectionDraw::drawHydaulics()
{
    GvWNSection s;
    if (makeSection(s) == 1)
        return;
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;

    // 1. Cells of two rows of three below the drawing, from the section's
    // left edge.
    const double w = s.maxX - s.minX, h = 0.7 * w;
    const QRectF r = drawingRect(drawnItems());
    const double ds = 10 * (s.top - s.bottom);
    const auto frame = [&](int g) {
        const int row = g / 3, column = g % 3;
        return QRectF(s.minX + 1.3 * column * w, r.y() + r.height() + 0.25 * h + 1.3 * row * h, w, h);
    };

    // 2. The section functions of a reach element ds long: the friction
    // term and the velocity head term, taken apart and together. Rows
    // without area or conveyance have no value.
    QList<QPointF> fu, fd;
    for (int i = 0; i < s.tableH2K0.size() && i < s.tableH2A.size(); ++i) {
        const double level = s.tableH2K0[i].x(), k = s.tableH2K0[i].y(), a = s.tableH2A[i].y();
        if (k <= 0 || a <= 0)
            continue;
        const double friction = ds / (k * k), head = 1 / (9.8 * a * a);
        fu.append(QPointF(level, friction - head));
        fd.append(QPointF(level, friction + head));
    }
    const QString dsText = QString::number(ds, 'g', 6);

    const QList<GvCadItem*> graphs{
        tableGraph(13, frame(0), s.tableH2K0, false, QString()),
        tableGraph(15, frame(1), s.tableH2A, false, QString()),
        tableGraph(14, frame(2), s.tableH2B, false, QString()),
        tableGraph(0, frame(3), s.tableQ2Hk, false, QStringLiteral("H=f(A*A*A/B)")),
        tableGraph(0, frame(4), fu, true, QStringLiteral("断面函数Fu,ds=%1").arg(dsText)),
        tableGraph(0, frame(5), fd, true, QStringLiteral("断面函数Fd,ds=%1").arg(dsText))};
    for (GvCadItem* g : graphs)
        doc->addItem(g, true);
}

void GvMainwindowSectionDraw::saveAndReturn()
{
    // 1. No question about the drawing; an empty drawing has closed the
    // window by the time makeSection refuses it. A refused drawing stays
    // open for correction and is asked about again when it closes.
    const int ask = askBeforeClosing;
    askBeforeClosing = 0;
    GvWNSection s;
    if (makeSection(s) == 1) {
        askBeforeClosing = ask;
        return;
    }
    // 2. An edited section keeps its name.
    if (section) {
        s.name = section->name;
        emit sig_editedSection(&s);
    } else {
        emit sig_newSection(&s);
    }
    close();
}

bool GvMainwindowSectionDraw::ownCommand(const QString& text)
{
    if (text == QStringLiteral("设置糙率")) {
        if (GvCAD2dApp* doc = currentDocument()) {
            PropertyItem p;
            p.name = roughnessName;
            p.value = 0.02;
            p.type = PropertyData::RealProperty;
            p.group = QStringLiteral("计算");
            p.hasAttachData = false;
            doc->pickItem_AddProperty(p, GvCAD2d::lineTypeList());
        }
    } else if (text == QStringLiteral("取消糙率")) {
        if (GvCAD2dApp* doc = currentDocument())
            doc->pickItem_RemoveProperty(roughnessName, GvCAD2d::lineTypeList());
    } else if (text == QStringLiteral("自动标注")) {
        AutoDim();
    } else if (text == QStringLiteral("绘制水力参数曲线")) {
        drawHydaulics();
    } else {
        return false;
    }
    return true;
}
