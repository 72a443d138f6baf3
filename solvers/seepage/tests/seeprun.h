#pragma once
// One seepage solver run over a test model, with its message lines and
// progress values kept.
#include "gvvaluegrids.h"
#include "seepboundlists.h"
#include "seepfixtures.h"
#include "seepsolver.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace seeptest {

struct Run {
    Materials& m;
    Model& model;
    SeepBoundLists bounds;
    GvValueGrids kx, ky;
    QStringList lines;
    QStringList inflows;
    QList<int> progress;
    std::unique_ptr<seepsolver> solver;

    Run(Materials& m, Model& model) : m(m), model(model) {}

    void head(const QList<QPointF>& points, double h, int key = -1)
    {
        bounds.heads.append({points, h, QString(), key});
    }
    void timeHead(const QList<QPointF>& points, const QMap<double, double>& table)
    {
        SeepTimeHeadBound b;
        b.points = points;
        b.table = table;
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            b.curve << QPointF(it.key(), it.value());
        bounds.timeHeads << b;
    }
    int setup(int meshStep = 0)
    {
        solver = std::make_unique<seepsolver>(&model.db, &model.states, &bounds, &m.mats, &kx, &ky, meshStep);
        QObject::connect(solver.get(), &seepsolver::info, [this](const QString& s) { lines << s; });
        QObject::connect(solver.get(), &seepsolver::info_q, [this](const QString& s) { inflows << s; });
        QObject::connect(solver.get(), &seepsolver::progressChanged, [this](int p) { progress << p; });
        return solver->setup();
    }
    int steady()
    {
        const int rc = setup();
        return rc < 0 ? rc : solver->solvSteady();
    }
    int unsteady(int n, double T)
    {
        const int rc = setup();
        return rc < 0 ? rc : solver->solvUnsteady(n, T);
    }
    double head(double x, double y, int state = -1) const
    {
        femState* s = state < 0 ? model.states.last() : model.states.at(state);
        return s ? s->get1NodeValue(model.node(x, y), 0) : NAN;
    }
};

// One material (kx, ky in m/s, specific yield mu) over a w x h rectangle
// of nx x ny quadrilaterals, with a run over it.
struct Block {
    Materials m;
    Model model;
    Run run{m, model};
    Block(const QString& name, double kx, double ky, double mu, double w, double h, int nx, int ny)
    {
        m.add(name, kx, ky, mu);
        addRect(model.db, w, h, nx, ny);
        model.finish(m);
    }
};

} // namespace seeptest
