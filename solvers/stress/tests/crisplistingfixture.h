#pragma once
// A small staged mesh, its step table and a listing builder for the tests
// of the listing reader and its post-processing.
//
// Mesh (y up), already in stage order:
//   stage 0: quad e0 (n0 (0,0), n1 (1,0), n2 (1,1), n3 (0,1)), triangle e1
//            (n1, n4 (2,0), n2), beam e2 (n0, n1)
//   stage 1: contact e3 (n3, n2, n6 (1,1.01), n5 (0,1.01))
//   stage 2: quad e4 (n5, n6, n8 (1,2), n7 (0,2))
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <memory>

namespace crisptest {

inline std::unique_ptr<femdb> mixedMesh(int soil, int beam, int contact)
{
    auto db = std::make_unique<femdb>(2, 4, 2);
    const double xy[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0},
                             {0, 1.01}, {1, 1.01}, {0, 2}, {1, 2}};
    for (const auto& p : xy)
        db->AddXYZ(p);
    const int q0[4] = {0, 1, 2, 3}, t1[3] = {1, 4, 2}, b2[2] = {0, 1}, c3[4] = {3, 2, 6, 5},
              q4[4] = {5, 6, 8, 7};
    db->AddEle(femConst::Quad4, soil, 0, q0);
    db->AddEle(femConst::Tri3, soil, 0, t1);
    db->AddEle(femConst::Beam2, beam, 0, b2);
    db->AddEle(femConst::Contact4, contact, 1, c3);
    db->AddEle(femConst::Quad4, soil, 2, q4);
    db->sortbyloadid();
    return db;
}

// The stress set as the solver data prepares it.
inline std::unique_ptr<femStates> stressSet(femdb* db)
{
    auto s = std::make_unique<femStates>(db);
    s->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    s->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    s->AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
    return s;
}

// One row per step: name, increments, duration, correction, seepage state.
inline void addStep(GvTreeModel& steps, const QString& duration, const QString& correction,
                    const QString& seepage = QStringLiteral("无渗流"))
{
    QList<QStandardItem*> row;
    row << new GvTreeItem(steps.rowCount(), 2, QVariant(), false)
        << new GvTreeItem(1, 2, QVariant(), true) << new GvTreeItem(duration, 5, QVariant(), true)
        << new GvTreeItem(correction, 13, QVariant(), true)
        << new GvTreeItem(seepage, 13, QVariant(), true);
    steps.appendRow(row);
}

inline const double gauss3 = std::sqrt(0.6);
inline const double gauss5Inner = std::sqrt(5 - 2 * std::sqrt(10.0 / 7)) / 3;
inline const double gauss5Outer = std::sqrt(5 + 2 * std::sqrt(10.0 / 7)) / 3;

// Local coordinates of the nine rows of a quadrilateral, in the programs'
// order (corners, mid-sides, centre) before scaling to the Gauss points.
inline const double nineRows[9][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1},
                                      {1, 0},   {0, 1},  {-1, 0}, {0, 0}};

// The listing text, line by line.
struct Listing
{
    QStringList lines;

    static QString num(double v) { return QString::number(v, 'g', 17); }

    void blockStart(int b)
    {
        lines << QStringLiteral(" ***  START  OF  LOAD  INCREMENT  BLOCK  NUMBER     %1").arg(b) << QString();
    }
    void blockEnd() { lines << QStringLiteral("***TERRAVEX MARKER:BLOCK BEGIN***"); }
    void dispHead()
    {
        lines << QStringLiteral("   NODE    INCREMENTAL          ABSOLUTE(CUMULATIVE)")
              << QStringLiteral("  -----") << QStringLiteral("   NO     DX    DY")
              << QStringLiteral("  -----");
    }
    // A displacement row: the node number and the given tokens.
    void dispRow(int node, const QList<double>& tokens)
    {
        QString l = QStringLiteral("  %1").arg(node);
        for (double t : tokens)
            l += QStringLiteral("   ") + num(t);
        lines << l;
    }
    void blank() { lines << QStringLiteral("     "); }
    void stressHead() { lines << QStringLiteral("  ABSOLUTE STRESSES AT INTEGRATION POINTS") << QString(); }
    void element(int number, const QString& kind = QString())
    {
        lines << QStringLiteral("  ELEMENT NUMBER   %1   %2").arg(number).arg(kind)
              << QStringLiteral(" ----") << QStringLiteral(" IP  X  Y") << QStringLiteral(" ----");
    }
    void slip(int number)
    {
        lines << QStringLiteral("  ELEMENT NUMBER   %1   SLIP ELEMENT - TYPE 13").arg(number);
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral("   slip data %1").arg(i);
    }
    // A plane element's row: point number, x, y, then the eight values.
    void planeRow(int ip, const double* v8)
    {
        QString l = QStringLiteral("  %1  0.5  0.5").arg(ip);
        for (int k = 0; k < 8; ++k)
            l += QStringLiteral("  ") + num(v8[k]);
        lines << l;
    }
    // A beam row: point, x, y, three unused values, Q, N, unused, M.
    void beamRow(int ip, double x, double y, double q, double n, double m)
    {
        lines << QStringLiteral("  %1  %2  %3  0  0  0  %4  %5  0  %6")
                     .arg(ip)
                     .arg(num(x), num(y), num(q), num(n), num(m));
    }

    bool write(const QString& path, int cutAt = -1) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QStringList use = cutAt < 0 ? lines : lines.mid(0, cutAt);
        f.write(use.join(QLatin1Char('\n')).toLatin1());
        f.write("\n");
        return true;
    }
};

} // namespace crisptest
