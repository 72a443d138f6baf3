#include "gvseepinterface.h"

#include "femdb.h"
#include "femstates.h"
#include "seepsolver.h"
#include "seepsolverthread.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>

#include <cmath>

GvSeepInterface::GvSeepInterface(femdb* mesh, femStates* states, GvMaterials* materials,
                                 bool unsteady, QObject* parent)
    : QObject(parent), unsteady(unsteady), db(mesh), seepStates(states), mats(materials)
{
    step = db ? std::max(db->getMaxloadid(), 0) : 0;
    if (seepStates)
        seepStates->clear();
}

GvSeepInterface::~GvSeepInterface()
{
    delete thread;   // cancels and waits
}

// ---- boundaries --------------------------------------------------------------------

void GvSeepInterface::AddBoundH(QList<QPointF> points, double h, QString name)
{
    boundLists.heads.append({points, h, name, -1});
}

void GvSeepInterface::AddBoundHH(QList<QPointF> points, QList<QString> names, QList<double> values)
{
    // The key is the condition's index: a condition without a head (a value
    // that is no finite number) takes no record but keeps its place, so
    // that the heads after it stay with their own conditions.
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        if (!std::isfinite(values.at(i)))
            continue;
        boundLists.heads.append({points, values.at(i), names.at(i), i});
        qDebug() << names.at(i) << i << values.at(i);
    }
}

void GvSeepInterface::AddBoundP(QList<QPointF> points)
{
    boundLists.faces.append(points);
}

void GvSeepInterface::AddBoundHt(QList<QPointF> points, QMap<double, double> table)
{
    SeepTimeHeadBound b;
    b.points = points;
    b.table = table;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        b.curve.append(QPointF(it.key(), it.value()));
    boundLists.timeHeads.append(b);
}

void GvSeepInterface::AddBoundHxy(QList<QPointF> points, QList<double> values)
{
    boundLists.lineHeads.append(GvLaplaceBC1(points, values));
}

// ---- runs ------------------------------------------------------------------------

void GvSeepInterface::setRunFlags(bool unsteadyRun, int n, double T)
{
    unsteady = unsteadyRun;
    steps = n;
    hours = T;
}

int GvSeepInterface::start(bool unsteadyRun, int n, double T)
{
    // A second start while a run goes on, or a mesh without elements, is
    // refused before any thread exists.
    if (running)
        return lastCode = seepsolver::Failed;
    if (!db || !seepStates || !mats || db->countOfEle() == 0) {
        emit info(QStringLiteral("求解渗流:没有单元;"));
        return lastCode = seepsolver::Failed;
    }
    thread = new seepSolverThread(this);
    connect(thread, &QThread::finished, this, &GvSeepInterface::solvFinished);
    connect(thread, &seepSolverThread::info, this, &GvSeepInterface::info);
    connect(thread, &seepSolverThread::progressChanged, this, &GvSeepInterface::progressChanged);
    connect(thread, &seepSolverThread::info_q, this, &GvSeepInterface::info_q);
    const int rc = unsteadyRun ? thread->startUnsteady(n, T) : thread->startSteady();
    if (rc < 0) {
        delete thread;
        thread = nullptr;
        seepStates->clear();
        return lastCode = rc;
    }
    running = true;
    return 0;
}

int GvSeepInterface::startSteady()
{
    return start(false, steps, hours);
}

int GvSeepInterface::startUnsteady(int n, double T)
{
    return start(true, n, T);
}

int GvSeepInterface::solv()
{
    const int rc = startSteady();
    if (rc < 0)
        return rc;
    // Wait in a local loop; the interface may go while it runs.
    QPointer<GvSeepInterface> self(this);
    QEventLoop loop;
    connect(this, &GvSeepInterface::finished, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (running)
        loop.exec();
    return self ? lastCode : int(seepsolver::Cancelled);
}

void GvSeepInterface::cancel()
{
    if (thread)
        thread->cancel();
}

void GvSeepInterface::solvFinished()
{
    if (!thread)
        return;
    thread->wait();
    int rc = thread->result();
    // The run's states go to the document's set, on the document's mesh.
    const femdb& ran = thread->runMesh();
    const int s = thread->runStep();
    if (rc >= 0 && (db->countOfNodeAtloadid(s) != ran.countOfNodeAtloadid(s)
                    || db->countOfEleAtloadid(s) != ran.countOfEleAtloadid(s))) {
        emit info(QStringLiteral("求解渗流:求解期间网格已改变,结果作废;"));
        rc = seepsolver::Failed;
    }
    if (rc >= 0)
        seepStates->takeStates(*thread->results());
    else
        seepStates->clear();
    delete thread;
    thread = nullptr;
    running = false;
    lastCode = rc;
    emit finished(rc);
}
