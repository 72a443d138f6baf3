// The two data files of the outside stress programs: the geometry file and
// the analysis file (control head, material cards, construction list,
// material-shift matrix, then one block per analysis step). Every number is
// a right-aligned fixed-width field; the text is GBK.
#include "gvsolvercrisp90.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvcrisppaths.h"
#include "gvlisttools.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"
#include "gvmsg.h"
#include "gvstresslog.h"
#include "gvtextcodec.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "tools.h"

#include <QCoreApplication>
#include <QFile>

// One data file being written, line by line, in GBK.
class CrispDataFile
{
public:
    explicit CrispDataFile(const QString& path) : file(path) {}
    bool open() { return file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    CrispDataFile& operator<<(const QString& text)
    {
        file.write(GvTextCodec::toGbk(text));
        return *this;
    }
    // False when anything failed to reach the file.
    bool close()
    {
        file.close();
        return file.error() == QFileDevice::NoError;
    }
    QString path() const { return file.fileName(); }

private:
    QFile file;
};

namespace {

// Displacement corrections that start a step from rest (no duration).
const QString correctionInitial = QStringLiteral("位移和孔压归零(初始条件)");
const QString correctionOldGround = QStringLiteral("不计位移(原始地基)");
const QString noSeepage = QStringLiteral("无渗流");
const QString asAbove = QStringLiteral("同上");

constexpr double restTime = 1e30;   // seconds: a step without consolidation time
constexpr int fieldsPerLine = 10;

// Element codes of the programs.
enum CrispEle { Tri = 2, TriConsolidation = 3, Quad = 4, QuadConsolidation = 5, Beam = 12, Contact = 13 };
// Material models the cards begin with.
enum CrispModel { ModelElastic = 1, ModelBeam = 8, ModelDuncanEu = 9, ModelDuncanEb = 10, ModelContact = 11 };

QString I(int v) { return tools::format(v); }
QString R(double v) { return tools::format(v); }
QString T(const QString& s) { return tools::format(s); }

// Fields run on ten per line; the last line ends after the last field.
QString tenPerLine(const QStringList& fields)
{
    QString out;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        out += fields.at(k);
        if ((k + 1) % fieldsPerLine == 0 || k + 1 == fields.size())
            out += '\n';
    }
    return out;
}

// Element numbers first .. last (one-based) as integer fields.
QString numberRun(int first, int last)
{
    QStringList fields;
    for (int n = first; n <= last; ++n)
        fields << I(n);
    return tenPerLine(fields);
}

QString cellText(const GvTreeModel* steps, int row, int column)
{
    const GvTreeItem* cell = steps->childItem(row, column);
    return cell ? cell->getValue().toString() : QString();
}

int crispEleCode(int type, bool consolidation)
{
    switch (type) {
    case femConst::Tri3:
        return consolidation ? TriConsolidation : Tri;
    case femConst::Quad4:
        return consolidation ? QuadConsolidation : Quad;
    case femConst::Contact4:
        return Contact;
    case femConst::Beam2:
    case femConst::BeamHinge:
        return Beam;
    default:
        return 0;
    }
}

int crispNodeCount(int type)
{
    return type == femConst::Beam2 || type == femConst::BeamHinge ? 2 : 4;
}

// The card a material type takes.
int dispatchCode(int matType)
{
    switch (MatType(matType)) {
    case MatType::DuncanEB:
        return ModelDuncanEb;
    case MatType::DuncanEU:
        return ModelDuncanEu;
    case MatType::Beam:
        return ModelBeam;
    case MatType::Contact:
        return ModelContact;
    default:
        return ModelElastic;
    }
}

// Step time in seconds: "h" hours, otherwise days; a step from rest 1e30.
// False when the duration is no number.
bool stepTime(const GvTreeModel* steps, int row, double& seconds)
{
    const QString correction = cellText(steps, row, GvSolverCrisp90::StepCorrection);
    if (correction == correctionInitial || correction == correctionOldGround) {
        seconds = restTime;
        return true;
    }
    QString text = cellText(steps, row, GvSolverCrisp90::StepDuration);
    const double hours = text.contains('h') ? 1 : 24;
    text.remove('h').remove('d');
    bool isNumber = false;
    const double v = text.trimmed().toDouble(&isNumber);
    seconds = v * hours * 3600;
    return isNumber && v >= 0;
}

bool stepIncrements(const GvTreeModel* steps, int row, int& increments)
{
    bool isNumber = false;
    increments = cellText(steps, row, GvSolverCrisp90::StepIncrements).trimmed().toInt(&isNumber);
    return isNumber && increments >= 1;
}

int flagCount(int a, int b, int c = 0)
{
    return (a != 0) + (b != 0) + (c != 0);
}

} // namespace

// ---- checks before writing ------------------------------------------------------

bool GvSolverCrisp90::checkStepTable()
{
    if (job->rowCount() == 0) {
        emit outmsg(QStringLiteral("没有加载步！"));
        return false;
    }
    for (int r = 0; r < job->rowCount(); ++r) {
        int increments = 0;
        if (!stepIncrements(job, r, increments)) {
            emit outmsg(QStringLiteral("加载步%1(第%2行):增量步\"%3\"应为不小于1的整数")
                            .arg(r)
                            .arg(r + 1)
                            .arg(cellText(job, r, StepIncrements)));
            return false;
        }
        double seconds = 0;
        if (!stepTime(job, r, seconds)) {
            emit outmsg(QStringLiteral("加载步%1(第%2行):历时\"%3\"应为不小于0的数,后跟单位d或h")
                            .arg(r)
                            .arg(r + 1)
                            .arg(cellText(job, r, StepDuration)));
            return false;
        }
    }
    return true;
}

bool GvSolverCrisp90::checkMesh(bool& hinge)
{
    hinge = false;
    for (int e = 0; e < db->countOfEle(); ++e) {
        const int type = db->getEleType(e);
        if (crispEleCode(type, false) == 0) {
            emit outmsg(QStringLiteral("单元%1的类型(%2)不能用于此计算").arg(e + 1).arg(type));
            return false;
        }
        hinge = hinge || type == femConst::BeamHinge;
    }
    if (hinge && mats->getMaxBeamMatId() < 0) {
        emit outmsg(QStringLiteral("网格有铰接梁单元,但材料表中没有可用的梁材料!"));
        return false;
    }
    return true;
}

// ---- the whole write ------------------------------------------------------------

int GvSolverCrisp90::writeCrispDataFile(bool consolidation)
{
    if (refuseWhileRunning())
        return -1;
    if (!db || !mats || !job || !bc) {
        emit outmsg(QStringLiteral("应力变形计算缺少网格、边界条件、材料表或加载步表!"));
        return -1;
    }
    // A load item that refused its load: data files without it would be
    // taken for the model.
    const QString unusable = loads ? loads->unusable() : QString();
    if (!unusable.isEmpty()) {
        emit outmsg(unusable + QStringLiteral("\n未写数据文件"));
        return -1;
    }
    // 1. Something to compute, described by a sound step table.
    if (db->countOfEle() == 0) {
        emit outmsg(QStringLiteral("没有单元!"));
        return -1;
    }
    bool hinge = false;
    if (!checkStepTable() || !checkMesh(hinge))
        return -1;

    // 2. Progress.
    emit outmsg(QStringLiteral("单元数=%1,节点数=%2").arg(db->countOfEle()).arg(db->countOfNode()));
    // The programs take no elastic supports: say so rather than drop them
    // unseen.
    if (bc && !bc->elasticBases.isEmpty())
        emit outmsg(QStringLiteral("模型中的弹性支撑(法向弹性约束)未计入本计算"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    // 3. Geometry file.
    {
        CrispDataFile p1d(GvCrispPaths::file(QStringLiteral(".P1d")));
        if (!p1d.open())
            return -1;
        if (writeGeometryFile(p1d, consolidation) != 0)
            return -1;
        if (!p1d.close())
            return -1;
    }

    // 4.-5. Analysis file: head, then one block per step.
    CrispDataFile p3d(GvCrispPaths::file(QStringLiteral(".P3d")));
    if (!p3d.open())
        return -1;
    writeAnalysisHead(p3d, consolidation, hinge);
    if (writeStepBlocks(p3d, consolidation) != 0)
        return -1;

    // 6. Done.
    if (!p3d.close())
        return -1;
    qCDebug(lcStress) << "p1d,p3d Ok!";
    return 0;
}

// ---- geometry file ----------------------------------------------------------------

int GvSolverCrisp90::writeGeometryFile(CrispDataFile& f, bool consolidation)
{
    const int nn = db->countOfNode();
    const int ne = db->countOfEle();
    const int nmat = mats->count();

    // 1.-6. Title (the file's own path), fixed control lines.
    f << f.path() << "\n";
    f << "1\n";
    f << I(nn) + I(ne) + I(4) + I(4) + I(2) + I(0) + "\n";
    f << "0    0\n";
    f << "0    0    0    0    0    0    0    0    0    0\n";
    f << "0    0    0    0    \n";

    // 7. Nodes.
    for (int n = 0; n < nn; ++n)
        f << I(n + 1) + R(db->get1x(n)) + R(db->get1y(n)) + "\n";
    f << "0\n";

    // 9. Elements: number, code, material, nodes; a beam with hinge takes
    //    the hinge material after the table's.
    for (int e = 0; e < ne; ++e) {
        const int type = db->getEleType(e);
        const int matId = db->getEleMatid(e);
        if (matId < 0 || (type != femConst::BeamHinge && matId >= nmat)) {
            GvMsg::mbox(QStringLiteral("单元缺少材料参数,检查接触面材料是否定义;"));
            return -1;
        }
        const int mat = type == femConst::BeamHinge ? nmat + 1 : matId + 1;
        int nodes[21] = {};   // up to 20 node slots and the closing one
        db->getNEP(e, nodes);
        QString line = I(e + 1) + I(crispEleCode(type, consolidation)) + I(mat);
        for (int k = 0; k < crispNodeCount(type); ++k)
            line += I(nodes[k] + 1);
        f << line << "\n";
    }
    return 0;
}

// ---- analysis file head --------------------------------------------------------------

int GvSolverCrisp90::writeAnalysisHead(CrispDataFile& f, bool consolidation, bool hinge)
{
    const int nn = db->countOfNode();
    const int ne = db->countOfEle();
    const int nmat = mats->count();
    const int nsteps = job->rowCount();
    const int ne0 = db->countOfEleAtloadid(0);

    // 1.-7. Title and control lines.
    f << "Terravex data file p3d\n";
    f << I(1) + "\n";
    f << I(0) + I(nmat + (hinge ? 1 : 0)) + I(nsteps) + I(1) + I(nsteps) + I(ne - ne0) + I(0) + I(0) + I(0)
             + I(3) + "\n";
    f << I(0) + I(0) + I(0) + I(1) + I(nn) + I(0) + I(0) + I(1) + I(ne) + "\n";
    f << I(0) + "\n";
    f << R(100.0) + R(10.0) + "\n";
    f << I(0) + "\n";

    // 8. One card per material.
    const double minK = mats->getSeepMinK();
    for (int m = 1; m <= nmat; ++m) {
        const GvMaterial mat = *mats->at(m - 1);
        switch (dispatchCode(mat.GetMatType())) {
        case ModelBeam:
            f << I(m) + I(ModelBeam) + R(mat.getE()) + R(mat.getBosong()) + R(mat.getBeamA())
                     + R(mat.getBeamI()) + I(0) + I(0) + I(0) + R(mat.getGama() * 0.0) + " 0 0 0 0 0 0";
            break;
        case ModelContact:
            f << I(m) + mat.getContact_crisp();
            break;
        case ModelDuncanEb:
            f << I(m) + mat.getEb_crisp(consolidation ? 1 : 0, minK, 0);
            break;
        case ModelDuncanEu:
            f << I(m) + mat.getEu_crisp(consolidation ? 1 : 0, minK, 0);
            break;
        default:
            f << I(m) + mat.getElastic_crisp(consolidation ? 1 : 0, minK, 0);
            break;
        }
        f << "\n";
    }

    // 9. The hinge: the stiffest beam with its Poisson's ratio negated.
    if (hinge) {
        const GvMaterial beam = *mats->at(mats->getMaxBeamMatId());
        f << I(nmat + 1) + I(dispatchCode(beam.GetMatType())) + R(beam.getE()) + R(-beam.getBosong())
                 + R(beam.getBeamA()) + R(beam.getBeamI()) + I(0) + I(0) + I(0) + I(0) + " 0 0 0 0 0 0 \n";
    }

    // 10.-11. Elements built after stage 0.
    if (ne > ne0)
        f << numberRun(ne0 + 1, ne);
    f << "0 0\n";

    // 12. Material-shift matrix, one-based, 0 for "not replaced".
    mats->matShiftmatrix_update_stress();
    const QList<QVector<int>>& shift = mats->matShiftmatrixStress();
    f << QStringLiteral("%1 %2   *材料转换矩阵 nstep nmat*\n")
             .arg(shift.size())
             .arg(shift.isEmpty() ? 0 : shift.first().size());
    for (qsizetype r = 0; r < shift.size(); ++r)
        f << QString::number(r + 1) + ' ' + GvListTools::IntList2String(QList<int>(shift.at(r)), 1) + "\n";
    return 0;
}

// ---- step blocks ---------------------------------------------------------------------

int GvSolverCrisp90::writeStepBlocks(CrispDataFile& f, bool consolidation)
{
    const int nsteps = job->rowCount();

    // 1. Seepage states: "同上" takes the row above (kept in the table); row 0
    //    must name one; every named state must exist.
    for (int r = 0; r < nsteps; ++r) {
        const QString s = cellText(job, r, StepSeepage);
        if (s == asAbove || s.isEmpty()) {
            if (r == 0) {
                emit outmsg(QStringLiteral("初始渗流状态错误:应该设置具体名称,或者%1").arg(noSeepage));
                return -1;
            }
            if (GvTreeItem* cell = job->childItem(r, StepSeepage))
                cell->setValue(cellText(job, r - 1, StepSeepage));
        }
    }
    QStringList seepNames;
    for (int r = 0; r < nsteps; ++r)
        seepNames << cellText(job, r, StepSeepage);
    for (const QString& name : seepNames)
        if (name != noSeepage && (!seepStts || !seepStts->at(name))) {
            emit outmsg(name + QStringLiteral(":渗流工况不存在!"));
            return -1;
        }

    // 2. Element loads: weight and water as step increments, then the
    //    drawing's loads in the steps they name.
    eleLoads.clear();
    GvFemLoadTools::make(db, mats, seepStts, seepNames, eleLoads);
    GvFemLoadTools::AddSeepFaceLoadOnNonSeepEle(db, mats, seepStts, seepNames, eleLoads);
    GvFemLoadTools_new::makeDelta(eleLoads);
    if (loads)
        GvFemLoadTools_new::AddLoadOfCadLoadItem(db, loads, eleLoads);

    // 3. Drained edges per step: outer edges off the undrained lines.
    QList<QList<Element2dEdge>> drained;
    if (consolidation) {
        QList<QList<Element2dEdge>> outEdges;
        femdb::make2dOutEdgesAllStep(db, nsteps, outEdges);
        for (const QList<Element2dEdge>& edges : outEdges) {
            QList<Element2dEdge> open;
            for (const Element2dEdge& e : edges)
                if (!bc->EdgeIsOnUndrainBc(e.n1, e.n2, db))
                    open << e;
            drained << open;
        }
    }
    auto drainedAt = [&](int i) { return i >= 0 && i < drained.size() ? drained.at(i) : QList<Element2dEdge>(); };

    // 4. One block per step.
    int firstIncrement = 1;
    for (int i = 0; i < nsteps; ++i) {
        int increments = 0;
        double seconds = 0;
        stepIncrements(job, i, increments);
        stepTime(job, i, seconds);
        const int lastIncrement = firstIncrement + increments - 1;
        const int added = i == 0 ? 0 : db->countOfEleAtloadid(i) - db->countOfEleAtloadid(i - 1);

        QList<bc_fixNode> fixNodes;
        QList<bc_fixEdge> fixEdges;
        bc->getBc_fixNodes(db, i, fixNodes);
        bc->getBc_fixEdges(db, i, fixEdges);
        int nodeFixes = 0, edgeFixes = 0;
        for (const bc_fixNode& n : fixNodes)
            nodeFixes += flagCount(n.fixX, n.fixY, n.fixRotation);
        for (const bc_fixEdge& e : fixEdges)
            edgeFixes += flagCount(e.fixX, e.fixY);

        // 4.1 The first step must hold the body.
        if (nodeFixes == 0 && edgeFixes == 0 && i == 0) {
            emit outmsg(QStringLiteral("错误：初始加载步没有位移边界条件!"));
            return -1;
        }
        // 4.2-4.4 Edge conditions: fixities, drainage closed and opened.
        const QList<Element2dEdge> drainedBefore = drainedAt(i - 1);
        const QList<Element2dEdge> drainedNow = drainedAt(i);
        const int edgeCount = edgeFixes + int(drainedBefore.size()) + int(drainedNow.size());
        emit outmsg(QStringLiteral("step=%1,Ne=%2,NNode=%3,NFixEdge=%4,NFixNode=%5 ")
                        .arg(i)
                        .arg(db->countOfEleAtloadid(i))
                        .arg(db->countOfNodeAtloadid(i))
                        .arg(edgeCount)
                        .arg(nodeFixes));
        if (db->countOfEleAtloadid(i) == 0) {
            emit outmsg(QStringLiteral("错误：没有单元!"));
            return -1;
        }

        // 4.5 Control line.
        f << I(i + 1) + I(firstIncrement) + I(lastIncrement) + I(added) + I(0) + I(1) + I(edgeCount)
                 + I(nodeFixes) + I(0) + I(1) + R(seconds) + I(0) + I(i == 0 ? 1 : 0) + I(0) + I(0) + "\n";

        // 4.6 Elements the step adds.
        if (i > 0 && added > 0)
            f << numberRun(db->countOfEleAtloadid(i - 1) + 1, db->countOfEleAtloadid(i));

        // 4.7 Element loads, empty records left out.
        QList<gv::EleLoad> kept;
        if (i < eleLoads.size())
            for (gv::EleLoad load : eleLoads.at(i))
                if (!GvFemLoadTools::formatZero(load))
                    kept << load;
        double loadNodes = 0;
        for (const gv::EleLoad& load : kept)
            if (load.stage == i)
                loadNodes += load.loadNodes;
        f << QString::number(int(loadNodes)) + " (element load=selfweight+volumeSeepload+faceSeepload)\n";
        for (const gv::EleLoad& load : kept)
            for (int k = 0; k < load.loadNodes && k < 8; ++k)
                f << I(load.element + 1) + I(load.slotMap[k] + 1) + R(load.loads[2 * k])
                         + R(load.loads[2 * k + 1]) + I(0) + "\n";

        // 4.8 Load fractions: 5 % first, the rest in equal parts.
        if (increments == 1) {
            f << R(1.0) + "\n";
        } else {
            QStringList fractions{R(0.05)};
            for (int k = 1; k < increments; ++k)
                fractions << R(0.95 / (increments - 1));
            f << tenPerLine(fractions);
        }

        // 4.9 Output flags: results after the last increment.
        QStringList flags;
        for (int k = 1; k < increments; ++k)
            flags << T(QStringLiteral("00000"));
        flags << T(QStringLiteral("02021"));
        f << tenPerLine(flags);

        // 4.10-4.11 Fixed edges, x then y.
        for (const bc_fixEdge& e : fixEdges)
            if (e.fixX != 0)
                f << I(e.element + 1) + I(e.node1 + 1) + I(e.node2 + 1) + I(1) + I(1) + R(e.valueX)
                         + R(e.valueX) + R(e.valueX) + "\n";
        for (const bc_fixEdge& e : fixEdges)
            if (e.fixY != 0)
                f << I(e.element + 1) + I(e.node1 + 1) + I(e.node2 + 1) + I(2) + I(1) + R(e.valueY)
                         + R(e.valueY) + R(e.valueY) + "\n";

        // 4.12-4.13 Drainage: the edges of the step before closed, this step's opened.
        for (const Element2dEdge& e : drainedBefore)
            f << I(e.ie + 1) + I(e.n1 + 1) + I(e.n2 + 1) + I(3) + I(0) + I(0) + I(0) + I(0) + "\n";
        for (const Element2dEdge& e : drainedNow)
            f << I(e.ie + 1) + I(e.n1 + 1) + I(e.n2 + 1) + I(3) + I(1) + I(0) + I(0) + I(0) + "\n";

        // 4.14 Fixed nodes, each flag in turn.
        for (const bc_fixNode& n : fixNodes) {
            if (n.fixX != 0)
                f << I(n.nodeIndex + 1) + I(1) + I(1) + R(n.valueX) + "\n";
            if (n.fixY != 0)
                f << I(n.nodeIndex + 1) + I(2) + I(1) + R(n.valueY) + "\n";
            if (n.fixRotation != 0)
                f << I(n.nodeIndex + 1) + I(5) + I(1) + R(n.valueRotation) + "\n";
        }
        firstIncrement = lastIncrement + 1;
    }
    return 0;
}
