// Stress front end: the fixities and loads of the drawing collected for a
// stress run, and the run of the built-in elastic solver.
#include "gvcad2dapp.h"

#include "geotools.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvcaditem.h"
#include "gvcaditem28_boundfixnormal.h"
#include "crisp90form.h"
#include "gvsolvercrisp90.h"
#include "gvmechanicssolver.h"
#include "gvmodeldata.h"
#include "femdb.h"
#include "gvmsg.h"
#include "propertydata.h"

#include <cmath>

namespace {

// Item type ids and the kinds they are sorted into.
enum class BcKind { Loadq = 0, Liquid = 1, LoadY = 2, Force = 3, Anchor = 4, FixLine = 5, FixPoint = 8, Undrain = 9 };

bool kindOf(int type, BcKind& kind)
{
    switch (type) {
    case 21: kind = BcKind::Loadq; return true;
    case 26: kind = BcKind::Liquid; return true;
    case 25: kind = BcKind::LoadY; return true;
    case 29: kind = BcKind::Force; return true;
    case 24: kind = BcKind::Anchor; return true;
    case 27: kind = BcKind::FixLine; return true;
    case 38: kind = BcKind::FixPoint; return true;
    case 481: kind = BcKind::Undrain; return true;
    default: return false;
    }
}

// Property values by caption: the fallback when the sheet lacks it, 0 when
// it holds no number.
double real(const PropertyData* sheet, const char* name, double fallback)
{
    const QString caption = QString::fromUtf8(name);
    if (!sheet || !sheet->hasPropertyName(caption))
        return fallback;
    bool ok = false;
    const double v = sheet->GetValue(caption, QVariant()).toDouble(&ok);
    return ok ? v : 0;
}

// Why the item refuses its own load (a number of its sheet that it cannot
// have, said in the message window too); empty when it gives it.
QString refusedLoad(GvCadItem* item)
{
    GvBcLoad own;
    item->makeBcLoad(&own);
    return own.unusable();
}

int integer(const PropertyData* sheet, const char* name)
{
    const QString caption = QString::fromUtf8(name);
    if (!sheet || !sheet->hasPropertyName(caption))
        return 0;
    bool ok = false;
    const int v = sheet->GetValue(caption, QVariant()).toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int GvCAD2dApp::mechanics_getBc(GvBoundCondition* bc, QString* why)
{
    bc->clear();
    for (GvCadItem* item : GvItems()) {
        auto* support = dynamic_cast<GvCadItem28_BoundFixNormal*>(item);
        BcKind kind{};
        if (!support && !kindOf(item->GetType(), kind))
            continue;
        // Every stage up to the largest is solved in turn: a typing error
        // would have thousands solved.
        const PropertyData* sheet = item->GetProperty();
        const int loadId = integer(sheet, "加载步");
        if (loadId > femdb::maxLoadid) {
            if (why)
                *why = QStringLiteral("%1的加载步%2超过上限%3").arg(itemLabel(item)).arg(loadId).arg(femdb::maxLoadid);
            return -1;
        }
        // Elastic supports travel as elastic-base lines; the solvers that
        // cannot use them say so.
        if (support) {
            support->addElasticBase(bc);
            continue;
        }
        // A load item that refuses its load stops the collection: the
        // conditions without it would be taken for the model's.
        if (kind == BcKind::Loadq || kind == BcKind::LoadY || kind == BcKind::Liquid || kind == BcKind::Force) {
            const QString refused = refusedLoad(item);
            if (!refused.isEmpty()) {
                if (why)
                    *why = refused;
                return -1;
            }
        }
        const QList<QPointF> outline = item->GetCoor(true);
        switch (kind) {
        case BcKind::Loadq:
        case BcKind::LoadY: {
            loadq q;
            q.kind = kind == BcKind::Loadq ? loadq::Normal : loadq::VerticalProjected;
            q.loadId = loadId;
            q.points = QVector<QPointF>(outline.begin(), outline.end());
            QList<QVariant> values;
            if (sheet)
                sheet->GetGroupPropertyList(QStringLiteral("分布荷载(KPa)"), &values);
            for (const QVariant& v : std::as_const(values))
                q.values.append(v.toDouble());
            q.factor = real(sheet, "分项系数", 1.0);
            bc->addloadQ(q);
            break;
        }
        case BcKind::Liquid: {
            // The level: the line's top when no level is given.
            QString text = sheet ? sheet->GetValue(QStringLiteral("水位H(m)"), QStringLiteral("0")).toString()
                                 : QStringLiteral("0");
            text.remove(QLatin1Char(' '));
            const double level = text.isEmpty() ? geotools::polylineMaxY(&outline) : text.toDouble();
            const double gamma = real(sheet, "液体容重(KN/m3)", 10);
            // A liquid presses only below its surface.
            bc->addloadQ(loadq::liquidPressure(QVector<QPointF>(outline.begin(), outline.end()), level, gamma,
                                               loadId, real(sheet, "分项系数", 1.0)));
            break;
        }
        case BcKind::Force: {
            if (outline.isEmpty())
                break;
            loadf f;
            f.loadId = loadId;
            f.fx = real(sheet, "Fx(KN)", 0);
            f.fy = real(sheet, "Fy(KN)", 0);
            f.x = outline.first().x();
            f.y = outline.first().y();
            f.factor = real(sheet, "分项系数", 1);
            bc->addloadF(f);
            break;
        }
        case BcKind::Anchor: {
            const double tension = real(sheet, "锚杆张力(KN)", 0);
            const double relax = real(sheet, "松弛系数", 0);
            const double spacing = real(sheet, "轴向间距(m)", 0);
            if (!(spacing > 0)) {
                if (why)
                    *why = QStringLiteral("锚杆间距为0!");
                return -1;
            }
            const QPointF a = outline.value(0), b = outline.value(1);
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const float length = std::sqrt(float(dx * dx + dy * dy));
            if (outline.size() < 2 || !(length > 0)) {
                if (why)
                    *why = QStringLiteral("锚杆长度为0!");
                return -1;
            }
            // A tension or relaxation factor the anchor itself refuses.
            const QString refused = refusedLoad(item);
            if (!refused.isEmpty()) {
                if (why)
                    *why = refused;
                return -1;
            }
            // The anchor pulls its two ends towards each other.
            const double k = tension * relax / spacing / length;
            loadf fa;
            fa.loadId = loadId;
            fa.fx = k * dx;
            fa.fy = k * dy;
            fa.x = a.x();
            fa.y = a.y();
            loadf fb = fa;
            fb.fx = -fa.fx;
            fb.fy = -fa.fy;
            fb.x = b.x();
            fb.y = b.y();
            bc->addloadF(fa);
            bc->addloadF(fb);
            break;
        }
        case BcKind::FixLine: {
            bc_fixedLine l;
            l.loadId = loadId;
            l.fixX = integer(sheet, "x方向约束");
            l.fixY = integer(sheet, "y方向约束");
            l.valueX = real(sheet, "x位移约束值", 0);
            l.valueY = real(sheet, "y位移约束值", 0);
            l.points = outline;
            bc->addBC_Fix(l);
            break;
        }
        case BcKind::FixPoint: {
            if (outline.isEmpty())
                break;
            bc_fixNode n;
            n.loadId = loadId;
            n.fixX = integer(sheet, "x方向约束");
            n.fixY = integer(sheet, "y方向约束");
            n.fixRotation = integer(sheet, "xy平面内转动约束");
            n.valueX = real(sheet, "x位移约束值", 0);
            n.valueY = real(sheet, "y位移约束值", 0);
            n.valueRotation = real(sheet, "xy平面内转动约束值", 0);
            n.x = outline.first().x();
            n.y = outline.first().y();
            bc->addBC_FixNode(n);
            break;
        }
        case BcKind::Undrain:
            bc->addBC_Undrain(QVector<QPointF>(outline.begin(), outline.end()));
            break;
        }
    }
    return 0;
}

void GvCAD2dApp::getBcLoad_new(GvBcLoad* load)
{
    load->clear();
    for (GvCadItem* item : GvItems())
        item->makeBcLoad(load);
}

int GvCAD2dApp::mechanics_solvByVesk()
{
    // A run on part of the conditions would be taken for the whole model.
    // A load item that refuses its load is the solver's to name, after its
    // note that this run applies no loads.
    GvBcLoad loads;
    getBcLoad_new(&loads);
    GvBoundCondition bc;
    QString why;
    if (loads.unusable().isEmpty() && mechanics_getBc(&bc, &why) < 0) {
        GvMsg::mbox(QString(), why);
        return -1;
    }
    GvMechanicsSolver solver;
    solver.set(data->mesh.get(), data->seepStates.get(), data->stressStates.get(), &bc, &loads,
               data->materials.get(), data->jobTree.get());
    return solver.solv();
}

QWidget* GvCAD2dApp::mechanics_solvByCrisp90()
{
    // The driver, its conditions and loads live as long as the window.
    auto bc = std::make_unique<GvBoundCondition>();
    QString why;
    if (mechanics_getBc(bc.get(), &why) < 0) {
        GvMsg::mbox(QString(), why);
        return nullptr;
    }
    auto loads = std::make_unique<GvBcLoad>();
    getBcLoad_new(loads.get());
    const QString refused = loads->unusable();
    if (!refused.isEmpty()) {
        GvMsg::mbox(QString(), refused + QStringLiteral("\n应力变形未计算"));
        return nullptr;
    }
    auto* driver = new GvSolverCrisp90;
    driver->set(data->mesh.get(), data->seepStates.get(), data->stressStates.get(), bc.get(),
                loads.get(), data->materials.get(), data->jobTree.get());
    Crisp90Form* form = Crisp90Form::showFor(driver);
    QObject::connect(form, &QObject::destroyed,
                     [driver, bc = bc.release(), loads = loads.release()] {
                         delete driver;
                         delete bc;
                         delete loads;
                     });
    return form;
}
