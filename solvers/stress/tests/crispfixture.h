#pragma once
// Step tables, fixities, exchange-file helpers and fake programs for the
// tests of the outside stress programs' driver and its run form.
#include "femstates.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvcrisppaths.h"
#include "gvsolvercrisp90.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "stresstestmesh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace crisptest {

inline const QString keep = QStringLiteral("不修正");
inline const QString initial = QStringLiteral("位移和孔压归零(初始条件)");
inline const QString noSeep = QStringLiteral("无渗流");
inline const QString asAbove = QStringLiteral("同上");

// A step table as the run form builds it.
struct Steps
{
    GvTreeModel model{QStringLiteral("加载步")};
    Steps() { model.setColumnCount(5); }
    void add(const QVariant& increments, const QString& duration, const QString& correction,
             const QString& seepage)
    {
        model.appendRow({new GvTreeItem(model.rowCount(), 2, 0, false), new GvTreeItem(increments, 2, 0, true),
                         new GvTreeItem(duration, 5, 0, true), new GvTreeItem(correction, 13, 0, true),
                         new GvTreeItem(seepage, 13, 0, true)});
    }
    QString cell(int row, int column) const { return model.childItem(row, column)->getValue().toString(); }
};

// A line fixed in x and y from stage 0 on.
inline bc_fixedLine fixedLine(QPointF a, QPointF b)
{
    bc_fixedLine l;
    l.fixX = l.fixY = 1;
    l.points = {a, b};
    return l;
}

// Everything a run refers to, bound to one driver.
struct Run
{
    stresstest::Materials mats;
    GvBoundCondition bc;
    GvBcLoad loads;
    femStates seep{nullptr};
    femStates stress{nullptr};
    Steps steps;
    GvSolverCrisp90 driver;
    QStringList said;
    Run()
    {
        QObject::connect(&driver, &GvSolverCrisp90::outmsg, [this](const QString& t) { said << t; });
    }
    void bind(femdb* mesh) { driver.set(mesh, &seep, &stress, &bc, &loads, &mats.mats, &steps.model); }
};

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void removeExchangeFiles()
{
    for (const char* s : {".P1d", ".P3d", ".P3O", ".MAS", ".NRS", ".MPE", ".ORS", ".PDF", ".P1O", ".P2D",
                          ".P2O", ".LIK"})
        QFile::remove(GvCrispPaths::file(QLatin1String(s)));
}

// A program folder of its own, with crisp_sta4 inside, for one test.
class FakePrograms
{
public:
    FakePrograms() : old(qgetenv("TERRAVEX_PROGRAM_DIR"))
    {
        QDir(dir.path()).mkpath(QStringLiteral("crisp_sta4"));
        qputenv("TERRAVEX_PROGRAM_DIR", dir.path().toUtf8());
    }
    ~FakePrograms() { qputenv("TERRAVEX_PROGRAM_DIR", old); }

    // Writes program `name` as a shell script with `body`; it also leaves a
    // mark that it ran.
    void write(const QString& name, const QByteArray& body)
    {
        QFile f(GvCrispPaths::program(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch '" + mark(name).toUtf8() + "'\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    QString mark(const QString& name) const { return dir.filePath(name + QStringLiteral(".ran")); }
    bool ran(const QString& name) const { return QFileInfo::exists(mark(name)); }
    QString path() const { return QDir::toNativeSeparators(dir.path()); }

    QTemporaryDir dir;
    QByteArray old;
};

} // namespace crisptest
