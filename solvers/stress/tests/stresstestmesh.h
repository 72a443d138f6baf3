#pragma once
// Meshes and material tables made by hand for the stress tests.
#include "femconst.h"
#include "femdb.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvtreemodel.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace stresstest {

// nx x ny quadrilaterals of size dx x dy from (x0, y0), anticlockwise; row
// j gets the stage rowStage(j) and material 0. Not yet sorted.
inline void addGrid(femdb& db, int nx, int ny, double dx, double dy,
                    const std::function<int(int)>& rowStage, double x0 = 0, double y0 = 0)
{
    const int base = db.countOfNode();
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {x0 + i * dx, y0 + j * dy};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = base + j * (nx + 1) + i;
            const int n[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, 0, rowStage(j), n);
        }
}

inline std::unique_ptr<femdb> grid(int nx, int ny, double dx, double dy,
                                   const std::function<int(int)>& rowStage)
{
    auto db = std::make_unique<femdb>(2, 4, 2);
    addGrid(*db, nx, ny, dx, dy, rowStage);
    db->sortbyloadid();
    return db;
}

// A material table with its two shift tables, as a document holds them.
struct Materials
{
    GvMaterials mats;
    GvTreeModel seep{QStringLiteral("渗透材料置换")};
    GvTreeModel stress{QStringLiteral("应力材料置换")};
    Materials()
    {
        mats.matShiftTable_seep = &seep;
        mats.matShiftTable_stress = &stress;
    }
    // An elastic soil; returns its id.
    int soil(double E, double nu, double gamma, double gammaWet = 0, bool seepage = true)
    {
        mats.AddMat(0, QStringLiteral("soil%1").arg(mats.count()));
        const int id = mats.count() - 1;
        GvMaterial* m = mats.at(id);
        m->setElasEV(E, nu);
        m->SetValue(QStringLiteral("容重(KN/m3)"), gamma);
        m->SetValue(QStringLiteral("浮容重(KN/m3)"), gammaWet);
        m->setSeepkxkykzmu(seepage ? 1e-6 : 0, seepage ? 1e-6 : 0, 0, 0);
        return id;
    }
    int beam(double b, double h, double gamma)
    {
        mats.AddMat(3, QStringLiteral("beam%1").arg(mats.count()));
        const int id = mats.count() - 1;
        GvMaterial* m = mats.at(id);
        m->SetValue(QStringLiteral("截面宽度b(m)"), b);
        m->SetValue(QStringLiteral("截面高度h(m)"), h);
        m->SetValue(QStringLiteral("容重(KN/m3)"), gamma);
        return id;
    }
};

// Takes the message sink while alive and keeps every line and box text.
struct MessageRecorder
{
    static inline QStringList lines;
    GvMsg::Sink old;
    MessageRecorder()
    {
        lines.clear();
        old = GvMsg::setSink({[](const QString& t) { lines << t; },
                              [](const QString&, const QString& t) { lines << t; }});
    }
    ~MessageRecorder() { GvMsg::setSink(old); }
};

// Every debug line written while it lives (what the logging rules let
// through).
struct DebugRecorder
{
    static inline QStringList lines;
    QtMessageHandler old;
    DebugRecorder()
    {
        lines.clear();
        old = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& t) {
            if (type == QtDebugMsg)
                lines << t;
        });
    }
    ~DebugRecorder() { qInstallMessageHandler(old); }
};

} // namespace stresstest
