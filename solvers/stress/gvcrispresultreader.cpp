#include "gvcrispresultreader.h"

#include "femdb.h"
#include "femstates.h"
#include "femvarnames.h"
#include "gvcrisppost.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvsolvercrisp90.h"
#include "gvtextcodec.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <cmath>

namespace {

const QString blockStartText = QStringLiteral("START  OF  LOAD  INCREMENT  BLOCK  NUMBER");
const QString blockEndText = QStringLiteral("***TERRAVEX MARKER:BLOCK BEGIN***");
const QString stressHead = QStringLiteral("ABSOLUTE STRESSES AT INTEGRATION POINTS");

enum class EleKind { Plane, Beam, Slip };

// Rows of a plane element's integration points by its corner count.
constexpr int rowsOfTriangle = 7;
constexpr int rowsOfQuad = 9;
constexpr int rowsOfBeam = 5;
constexpr int pointsPerEle = 5;   // four corners and the centre

// Beam ends from a pair of the five-point rule's points at +-xi: the end
// value is F - w, G + w with w = (G - F) (1 - xi) / (2 xi).
constexpr double innerFactor = 0.4285580266438346;   // xi = 0.538469...
constexpr double outerFactor = 0.05176685096331657;  // xi = 0.906179...

bool isBlank(const QString& line)
{
    for (QChar c : line)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// One line of the listing without its line end; false at the end of the file.
bool nextLine(QIODevice* in, QString& line)
{
    if (in->atEnd())
        return false;
    QByteArray bytes = in->readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line = GvTextCodec::fromGbk(bytes);
    return true;
}

QStringList tokens(QString line)
{
    GvCrispResultReader::narrow(line);
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

double number(const QStringList& t, int i)
{
    return i < t.size() ? t.at(i).toDouble() : 0.0;
}

// A block, node or element number of the listing (from 1) as an index from
// 0; -1 for a number below 1 or one that is no whole number, so that no
// arithmetic runs on a number outside the listing's range.
int indexOf(const QString& token)
{
    bool ok = false;
    const int n = token.toInt(&ok);
    return ok && n >= 1 ? n - 1 : -1;
}

} // namespace

struct GvCrispResultReader::Block
{
    struct NodeRow {
        int node = -1;
        int count = 0;          // absolute values given: 2 (x, y) or 3 (x, y, pore pressure)
        double values[3] = {};
    };
    struct EleRows {
        int ele = -1;
        EleKind kind = EleKind::Plane;
        QList<QStringList> rows;
    };
    QList<NodeRow> nodes;
    QList<EleRows> eles;
};

GvCrispResultReader::GvCrispResultReader(femdb* mesh, femStates* stress, GvMaterials* materials,
                                         const GvTreeModel* steps,
                                         GvFemLoadTools::StageLoads* eleLoads, Sink sink)
    : db(mesh), stts(stress), mats(materials), job(steps), loads(eleLoads), sink(std::move(sink))
{
}

void GvCrispResultReader::msg(const QString& text) const
{
    if (sink)
        sink(text);
}

void GvCrispResultReader::narrow(QString& line)
{
    line = line.trimmed();
    QString out;
    out.reserve(line.size());
    bool space = false;
    for (QChar c : line) {
        if (c == QLatin1Char(' ')) {
            if (!space)
                out += c;
            space = true;
        } else {
            out += c;
            space = false;
        }
    }
    line = out;
}

int GvCrispResultReader::readP3O(const QString& path, bool consolidation)
{
    // 1. No listing: the set keeps its states.
    QFile file(path);
    if (!file.exists())
        return -1;
    if (!file.open(QIODevice::ReadOnly)) {
        msg(QStringLiteral("结果文件无法打开:%1").arg(path));
        return -1;
    }

    // 2. Empty the set and stamp it.
    stts->clear();
    stts->SetOKTime();
    msg(QStringLiteral("整理结果..."));

    // 3. One state per whole block, in step order.
    const int rows = job ? job->rowCount() : 0;
    bool faults = false;
    QString line;
    while (nextLine(&file, line)) {
        if (isBlank(line) || !line.contains(blockStartText))
            continue;
        const QStringList t = tokens(line);
        const int step = indexOf(t.value(t.size() - 1));
        // The block as the listing numbers it; a number out of range is said as 0.
        const int b = step + 1;
        Block block;
        if (!readBlock(&file, block)) {
            msg(QStringLiteral("结果文件在第%1块中途结束,该块未读入!").arg(b));
            faults = true;
            break;
        }
        if (step < 0 || step >= rows) {
            msg(QStringLiteral("结果文件第%1块没有对应的加载步,已跳过!").arg(b));
            faults = true;
            continue;
        }
        if (step != stts->count()) {
            msg(QStringLiteral("结果文件第%1块不在加载步顺序中,已跳过!").arg(b));
            faults = true;
            continue;
        }
        read1StepofP3O_makeStates(step, block, consolidation);
    }
    if (stts->count() < rows) {
        msg(QStringLiteral("结果文件不完整:只有%1个加载步的结果,步骤表有%2步!")
                .arg(stts->count())
                .arg(rows));
        faults = true;
    }

    // 4. Increments, cumulative values, fill correction, stress level.
    QStringList corrections;
    for (int r = 0; r < rows; ++r)
        corrections << stepText(r, 3);
    GvCrispPost(db, stts, mats, corrections, sink).run();
    return faults ? -2 : stts->count();
}

bool GvCrispResultReader::readBlock(QIODevice* in, Block& block)
{
    QString line;
    // Passes over n lines; false when the file ends first.
    auto skip = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!nextLine(in, line))
                return false;
        return true;
    };
    bool stresses = false;
    while (nextLine(in, line)) {
        if (line.contains(blockEndText))
            return true;
        if (isBlank(line))
            continue;
        if (!stresses && line.contains(QLatin1String("INCREMENTAL"))
            && line.contains(QLatin1String("ABSOLUTE(CUMULATIVE)"))) {
            // Displacements: a row per node up to a blank line.
            if (!skip(3))
                return false;
            while (true) {
                if (!nextLine(in, line))
                    return false;
                if (line.contains(blockEndText))
                    return true;
                if (isBlank(line))
                    break;
                // A line of other white space (a form feed, a full-width
                // space) is no blank line but has no tokens: like any other
                // count it is not a node row.
                const QStringList t = tokens(line);
                Block::NodeRow row;
                switch (t.size()) {
                case 5: row.count = 2; row.values[0] = number(t, 3); row.values[1] = number(t, 4); break;
                case 7: row.count = 3; for (int k = 0; k < 3; ++k) row.values[k] = number(t, 4 + k); break;
                case 9: row.count = 3; for (int k = 0; k < 3; ++k) row.values[k] = number(t, 5 + k); break;
                default: continue;   // not a node row
                }
                row.node = indexOf(t.at(0));
                block.nodes.append(row);
            }
        } else if (line.contains(stressHead)) {
            stresses = true;
        } else if (stresses && line.contains(QLatin1String("ELEMENT NUMBER"))) {
            Block::EleRows ele;
            const QStringList t = tokens(line);
            ele.ele = indexOf(t.value(2));   // not a whole number from 1: refused below
            if (line.contains(QLatin1String("SLIP ELEMENT - TYPE 13"))) {
                ele.kind = EleKind::Slip;
                block.eles.append(ele);
                if (!skip(5))
                    return false;
                continue;
            }
            if (line.contains(QLatin1String("BEAM - TYPE 12")))
                ele.kind = EleKind::Beam;
            if (!skip(3))
                return false;
            while (true) {
                if (!nextLine(in, line))
                    return false;
                if (line.contains(blockEndText)) {
                    block.eles.append(ele);
                    return true;
                }
                if (isBlank(line))
                    break;
                ele.rows.append(tokens(line));
            }
            block.eles.append(ele);
        }
    }
    return false;
}

void GvCrispResultReader::read1StepofP3O_makeStates(int step, const Block& block, bool consolidation)
{
    // 1. Variable indexes.
    const GvCrispPost::NodeVars iv(*stts);
    static const FemVar::Index planeVars[8] = {
        FemVar::StressX, FemVar::StressY, FemVar::StressZ, FemVar::ShearXY,
        FemVar::ConsolidationRef, FemVar::StressMajor, FemVar::StressMinor, FemVar::StressAngle};
    int ivPlane[8];
    for (int v = 0; v < 8; ++v)
        ivPlane[v] = stts->findEleVarIndex(femVarNames[planeVars[v]], 0);
    const int ivBx = stts->findEleVarIndex(femVarNames[FemVar::X], 1);
    const int ivBy = stts->findEleVarIndex(femVarNames[FemVar::Y], 1);
    const int ivQ = stts->findEleVarIndex(femVarNames[FemVar::Shear], 1);
    const int ivN = stts->findEleVarIndex(femVarNames[FemVar::Axial], 1);
    const int ivM = stts->findEleVarIndex(femVarNames[FemVar::Moment], 1);

    // 2. The state of the step.
    stts->addState(QStringLiteral("%1,(%2)").arg(GvSolverCrisp90::Step_makeName(job, step), stepText(step, 4)), step, pointsPerEle);
    femState* st = stts->last();

    // 3. Absolute displacements and pore pressures; increments come later.
    int badNodes = 0;
    for (const Block::NodeRow& row : block.nodes) {
        const int n = row.node;
        if (n < 0 || n >= st->getNumofNode() || iv.x < 0 || iv.y < 0) {
            ++badNodes;
            continue;
        }
        st->set1NodeValue(iv.x, n, row.values[0]);
        st->set1NodeValue(iv.y, n, row.values[1]);
        if (iv.dx >= 0)
            st->set1NodeValue(iv.dx, n, 0);
        if (iv.dy >= 0)
            st->set1NodeValue(iv.dy, n, 0);
        if (row.count == 3 && iv.p >= 0) {
            st->set1NodeValue(iv.p, n, row.values[2]);
            if (iv.dp >= 0)
                st->set1NodeValue(iv.dp, n, 0);
        }
    }
    if (badNodes > 0)
        msg(QStringLiteral("加载步%1:结果文件中%2行节点号超出网格范围,已跳过!").arg(step).arg(badNodes));

    // 4.-7. Elements.
    for (const Block::EleRows& ele : block.eles) {
        const int e = ele.ele;
        if (e < 0 || e >= st->getNumofEle()) {
            msg(QStringLiteral("加载步%1:结果文件中单元号%2超出网格范围,已跳过!").arg(step).arg(e + 1));
            continue;
        }
        st->setEleTableIndex(e, ele.kind == EleKind::Plane ? 0 : 1);
        if (ele.kind == EleKind::Slip)
            continue;
        const int nrow = int(ele.rows.size());
        const int nnode = db->getNNode(e);
        const bool rowsOk = ele.kind == EleKind::Beam
                                ? nrow >= rowsOfBeam
                                : (nnode == 4 && nrow == rowsOfQuad) || (nnode == 3 && nrow == rowsOfTriangle);
        if (!rowsOk) {
            msg(QStringLiteral("单元%1输出结果行数有误！").arg(e));
            continue;
        }

        if (ele.kind == EleKind::Beam) {
            // Beam ends from the five-point rule's pairs.
            auto ends = [&](int rowA, int rowB, int token, double factor, double* out) {
                const double F = number(ele.rows.at(rowA), token);
                const double G = number(ele.rows.at(rowB), token);
                const double w = (G - F) * factor;
                out[0] = F - w;
                out[1] = G + w;
            };
            double v[2];
            if (ivQ >= 0) { ends(1, 3, 6, innerFactor, v); st->set1EleValue(ivQ, e, v, 2); }
            if (ivN >= 0) { ends(0, 4, 7, outerFactor, v); st->set1EleValue(ivN, e, v, 2); }
            if (ivM >= 0) {
                v[0] = number(ele.rows.at(0), 9);
                v[1] = number(ele.rows.at(4), 9);
                st->set1EleValue(ivM, e, v, 2);
            }
            if (ivBx >= 0) { ends(0, 4, 1, outerFactor, v); st->set1EleValue(ivBx, e, v, 2); }
            if (ivBy >= 0) { ends(0, 4, 2, outerFactor, v); st->set1EleValue(ivBy, e, v, 2); }
            continue;
        }

        // Plane element: sx, sy, sz, txy, pore pressure, s1, s3, angle per row.
        double rows[rowsOfQuad][8] = {};
        for (int r = 0; r < nrow; ++r) {
            for (int v = 0; v < 8; ++v)
                rows[r][v] = number(ele.rows.at(r), 3 + v);
            if (rows[r][0] < rows[r][1])
                rows[r][7] += 90;
        }
        bool seepMaterial = false;
        if (consolidation && mats) {
            double kx = 0, ky = 0, kz = 0, mu = 0;
            mats->getSeepkxkykzmu(step, db->getEleMatid(e), kx, ky, kz, mu);
            seepMaterial = !(kx == 0 && ky == 0);
        }
        double sy[4] = {};
        for (int v = 0; v < 8; ++v) {
            double at[rowsOfQuad];
            for (int r = 0; r < nrow; ++r)
                at[r] = rows[r][v];
            double out[pointsPerEle];
            if (nrow == rowsOfTriangle)
                WaiTui7(at, out);
            else
                WaiTui9(at, out);
            out[4] = at[nrow - 1];
            if (v == 1)
                std::copy(out, out + 4, sy);
            if (v == 4) {
                if (!seepMaterial)
                    continue;
                // Consolidation degree at the corners: effective over total.
                for (int k = 0; k < 4; ++k) {
                    const double p = out[k];
                    double degree;
                    if (p < 0 || (sy[k] <= 0.1 && p < sy[k]))
                        degree = 1;
                    else if (std::fabs(p + sy[k]) <= 1e-9 * (std::fabs(p) + std::fabs(sy[k])))
                        degree = p == 0 ? 1 : 0;   // p = -sy: no division; p = sy = 0: settled
                    else
                        degree = std::max(0.0, sy[k] / (p + sy[k]));
                    out[k] = degree;
                }
            }
            if (ivPlane[v] >= 0)
                st->set1EleValue(ivPlane[v], e, out, pointsPerEle);
        }
    }

    // 8. Nodal averages, loads of the step.
    st->smoothAll(0, true);
    if (loads) {
        GvFemLoadTools_new::makeLoadAsRe4n(*loads);
        QList<double> fx, fy;
        GvFemLoadTools_new::GetLoadOnDbNode(step, db, *loads, fx, fy);
        st->setNodeLoads(fx, fy);
        double tx = 0, ty = 0;
        GvFemLoadTools_new::GetTotal(step, *loads, tx, ty);
        st->setTotalLoad(tx, ty);
        GvMsg::msg(QStringLiteral("LOADID=%1,荷载合力Fx=%2KN,Fy=%3KN")
                       .arg(step)
                       .arg(QString::number(tx))
                       .arg(QString::number(ty)));
    }
}

QString GvCrispResultReader::stepText(int row, int column) const
{
    const GvTreeItem* cell = job ? job->childItem(row, column) : nullptr;
    return cell ? cell->getValue().toString() : QString();
}

void GvCrispResultReader::shapeFun7(double L1, double L2, double L3, double* out7)
{
    const double c = L1 * L2 * L3;
    out7[0] = L1 * (2 * L1 - 1) + 3 * c;
    out7[1] = L2 * (2 * L2 - 1) + 3 * c;
    out7[2] = L3 * (2 * L3 - 1) + 3 * c;
    out7[3] = 4 * L2 * L3 - 12 * c;
    out7[4] = 4 * L3 * L1 - 12 * c;
    out7[5] = 4 * L1 * L2 - 12 * c;
    out7[6] = 27 * c;
}

void GvCrispResultReader::shapeFun9(double r, double s, double* out9)
{
    const double n9 = (1 - r * r) * (1 - s * s);
    const double n5 = 0.5 * (1 - r * r) * (1 - s) - 0.5 * n9;
    const double n6 = 0.5 * (1 + r) * (1 - s * s) - 0.5 * n9;
    const double n7 = 0.5 * (1 - r * r) * (1 + s) - 0.5 * n9;
    const double n8 = 0.5 * (1 - r) * (1 - s * s) - 0.5 * n9;
    out9[0] = 0.25 * (1 - r) * (1 - s) - 0.5 * (n5 + n8) - 0.25 * n9;
    out9[1] = 0.25 * (1 + r) * (1 - s) - 0.5 * (n5 + n6) - 0.25 * n9;
    out9[2] = 0.25 * (1 + r) * (1 + s) - 0.5 * (n6 + n7) - 0.25 * n9;
    out9[3] = 0.25 * (1 - r) * (1 + s) - 0.5 * (n7 + n8) - 0.25 * n9;
    out9[4] = n5;
    out9[5] = n6;
    out9[6] = n7;
    out9[7] = n8;
    out9[8] = n9;
}

void GvCrispResultReader::WaiTui7(const double* values7, double* out4)
{
    // Area coordinates of the corners in the triangle of the three
    // integration points nearest them: (1 - b) / (a - b) and -b / (a - b)
    // with a = (9 + 2 sqrt 15) / 21, b = (6 - sqrt 15) / 21.
    const double A = 1.290994448735806;
    const double B = -0.14549722436790302;
    const double L[3][3] = {{A, B, B}, {B, A, B}, {B, B, A}};
    for (int k = 0; k < 3; ++k) {
        double N[7];
        shapeFun7(L[k][0], L[k][1], L[k][2], N);
        out4[k] = 0;
        for (int i = 0; i < 7; ++i)
            out4[k] += N[i] * values7[i];
    }
    out4[3] = out4[0];
}

void GvCrispResultReader::WaiTui9(const double* values9, double* out4)
{
    // The corners lie at +-sqrt(5/3) in the coordinates of the 3x3 Gauss
    // points, which sit at +-1 there.
    const double a = 1.2909944487358056;
    const double rs[4][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
    for (int k = 0; k < 4; ++k) {
        double N[9];
        shapeFun9(rs[k][0], rs[k][1], N);
        out4[k] = 0;
        for (int i = 0; i < 9; ++i)
            out4[k] += N[i] * values9[i];
    }
}
