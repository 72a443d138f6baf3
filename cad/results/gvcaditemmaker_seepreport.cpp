// The seepage report: summary, material table, discharges, figures and
// result tables of a document's seepage states as report-script lines;
// the figures are metafiles in the scratch folder.
#include "gvcaditemmaker.h"

#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem31_contour.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmaterials.h"
#include "gvrtfscript.h"
#include "gvstringtools.h"
#include "options.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString unsteadyTitle = QStringLiteral("二维非稳定渗流");
const QString reportTitle = QStringLiteral("Terravex渗流计算报告");
constexpr int levelNote = 4;       // the note line of the highest water level
constexpr int firstFlowNote = 5;   // discharge lines follow it

// Item types drawn in every figure: zones, rulers, levels, seepage
// boundaries and weight blocks.
const QList<int> figureTypes{10, 9, 11, 14, 13, 18, 19, 20, 30, 70, 71};

bool blackWhite()
{
    return options::getOption_seep(QStringLiteral("附图为黑白")).toBool();
}

// The seepage sheet's own text scale of report figures.
double textScale()
{
    return options::getOption_seep(QStringLiteral("附图文字缩放")).toDouble();
}

// Figure items made for one metafile only.
using Extras = std::vector<std::unique_ptr<GvCadItem>>;

QList<GvCadItem*> raw(const Extras& items)
{
    QList<GvCadItem*> list;
    for (const auto& item : items)
        list.append(item.get());
    return list;
}

// Writes the figure to a new scratch file; the file's name.
QString writeFigure(GvCAD2dApp* doc, const QList<GvCadItem*>& extras, bool withMesh)
{
    const QString file = GvGlobal::makeNewFileName(QStringLiteral("seep"), QStringLiteral(".emf"));
    doc->exportEmf2(file, figureTypes, extras, withMesh, blackWhite());
    return file;
}

// The states of sections 4 and 5: the last one of an unsteady run, else
// all (figures) or the first (tables).
QList<int> reportedStates(const femStates* states, bool tables)
{
    if (states->getTitle() == unsteadyTitle)
        return {states->count() - 1};
    if (tables)
        return {0};
    QList<int> all;
    for (int i = 0; i < states->count(); ++i)
        all.append(i);
    return all;
}

} // namespace

QStringList GvCadItemMaker::seepReport(GvCAD2dApp* doc)
{
    // 1. Seepage states.
    femStates* states = statesOf(doc, SeepStates, 0);
    if (!states)
        return {};
    QStringList lines;
    // 2. The theory part from the template.
    if (options::getOption_seep(QStringLiteral("包含理论部分")).toBool())
        lines << QStringLiteral("$Doc,") + GvHostPaths::programRoot() + QStringLiteral("/terravex_Template/seep.rtf")
              << QStringLiteral("$newpage,");
    // 3-4. Head and title.
    const QDateTime now = QDateTime::currentDateTime();
    lines << QStringLiteral("$DocHead,%1,%2,%3")
                 .arg(reportTitle, now.toString(QStringLiteral("yyyy.MM.dd")), now.toString(QStringLiteral("hh:mm:ss")))
          << QStringLiteral("$newline,2") << QStringLiteral("$Text,3,18") << reportTitle << QStringLiteral("$newline,2")
          << QStringLiteral("$newline,2");
    // 5. Summary; a state without its level line shows an empty text.
    lines << QStringLiteral("$Text,1,15") << QStringLiteral("1 概要") << QStringLiteral("$newline,1")
          << QStringLiteral("$Text,1,10") << GvRtfScript::textLine(QStringLiteral("分析类型:") + states->getTitle())
          << QStringLiteral("工况数量=%1").arg(states->count());
    for (int i = 0; i < states->count(); ++i)
        lines << QStringLiteral("工况%1,最高水位=%2m").arg(i).arg(states->at(i)->getNotesText()->value(levelNote));
    // 6. Materials: constant columns become lines above the table.
    lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15") << QStringLiteral("2 材料参数")
          << QStringLiteral("$newline,1");
    QStringList table = doc->getMaterials()->makeSeepMatTable();
    const QStringList constants = GvStringTools::tableTrim1(table);
    lines << QStringLiteral("$Text,1,10");
    for (const QString& line : constants)
        lines << GvRtfScript::textLine(line);
    lines << QStringLiteral("$Table,%1,%2,材料参数表").arg(table.size()).arg(0);
    for (const QString& row : std::as_const(table))
        lines << GvRtfScript::textLine(row);
    // 7. Discharges: the note lines after the level line, per state.
    lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15") << QStringLiteral("3 渗流量")
          << QStringLiteral("$newline,1") << QStringLiteral("$Text,1,10");
    QStringList flows;
    for (int i = 0; i < states->count(); ++i) {
        femState* stt = states->at(i);
        const QStringList& notes = *stt->getNotesText();
        for (int k = firstFlowNote; k < notes.size(); ++k)
            flows << GvRtfScript::textLine(stt->getStateName() + QStringLiteral(",") + notes.at(k));
    }
    lines << QStringLiteral("$Table,%1,%2,流量表").arg(flows.size()).arg(0) << flows;
    // 8. Figures.
    lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15") << QStringLiteral("4 附图");
    ReportEmf_Model(doc, lines);
    for (int i : reportedStates(states, false))
        seepReportEmf_VHPJ(doc, i, lines);
    // 9. Result tables on request.
    if (options::getOption_seep(QStringLiteral("包含计算过程")).toBool()) {
        lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,15") << QStringLiteral("5 有限元计算结果列表");
        for (int i : reportedStates(states, true)) {
            lines << QStringLiteral("$newline,2");
            makeSeepNodeValueTable(doc, i, lines);
            lines << QStringLiteral("$newline,2");
            makeSeepEleValueTable(doc, i, lines);
        }
    }
    return lines;
}

void GvCadItemMaker::ReportEmf_Model(GvCAD2dApp* doc, QStringList& lines)
{
    // 1-2. Heading.
    lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,12") << QStringLiteral("计算模型");
    const QRectF zones = doc->getItemsBoundRect1({10, 9, 11});
    // 3. The material zones with their labels.
    {
        Extras extras;
        extras.emplace_back(titleItem(zones, QStringLiteral("计算断面的材料分区"), 1, textScale()));
        extras.emplace_back(makeZoneMatNameTextGroup(doc));
        lines << QStringLiteral("$Image,") + writeFigure(doc, raw(extras), false) << QStringLiteral("$newline,1");
    }
    // 4. The mesh.
    Extras extras;
    extras.emplace_back(titleItem(zones, QStringLiteral("有限元网格"), 1, textScale()));
    lines << QStringLiteral("$Image,") + writeFigure(doc, raw(extras), true) << QStringLiteral("$newline,1");
}

void GvCadItemMaker::seepReportEmf_VHPJ(GvCAD2dApp* doc, int state, QStringList& lines)
{
    femStates* states = statesOf(doc, SeepStates, state);
    if (!states)
        return;
    const QString stateName = states->at(state)->getStateName();
    const QRectF zones = doc->getItemsBoundRect1({10, 9, 11});
    // 1. Heading.
    lines << QStringLiteral("$newline,2") << QStringLiteral("$Text,1,12") << QStringLiteral("工况%1").arg(state)
          << QStringLiteral("$newline,1");
    // 2. The phreatic lines, red and wider.
    Extras phreatic;
    for (GvCadItem* line : makeSeepline(doc, state)) {
        line->SetColor(QColor(Qt::red));
        line->setLinewidth(2);
        phreatic.emplace_back(line);
    }
    // 3. Velocities.
    {
        const QString name = QStringLiteral("流速矢量图");
        QList<GvCadItem*> extras = raw(phreatic);
        std::unique_ptr<GvCadItem> arrows(makeArrowField_Seep(doc, state, name));
        std::unique_ptr<GvCadItem> title(titleItem(zones, stateName + QStringLiteral(",") + name, 1, textScale()));
        extras << arrows.get() << title.get();
        lines << QStringLiteral("$Image,") + writeFigure(doc, extras, false) << QStringLiteral("$newline,1");
    }
    // 4. Contours of head, pressure head and gradient; a variable without a
    // contour item is left out.
    const QStringList variables{states->findNodeVarName(0), states->findNodeVarName(1), states->findEleVarName(2, 0)};
    QStringList files;
    for (const QString& variable : variables) {
        std::unique_ptr<GvCadItem> contour(makeContourItem(doc, SeepStates, state, variable));
        if (!contour)
            continue;
        std::unique_ptr<GvCadItem> title(
            titleItem(zones, stateName + QStringLiteral(",") + variable + QStringLiteral("等值线"), 1, textScale()));
        QList<GvCadItem*> extras = raw(phreatic);
        extras << contour.get() << title.get();
        files << writeFigure(doc, extras, false);
    }
    // 5. Their picture lines.
    for (const QString& file : std::as_const(files))
        lines << QStringLiteral("$Image,") + file << QStringLiteral("$newline,1");
}

void GvCadItemMaker::makeSeepNodeValueTable(GvCAD2dApp* doc, int state, QStringList& lines)
{
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    if (!mesh)
        return;
    const femState* stt = states->at(state);
    // 1. Head.
    QStringList rows{QStringLiteral("节点,x,y,thick(m),") + states->getNodeVNames()->join(QStringLiteral(","))};
    // 2. One row per node; a suction shows as pressure head 0.
    const int vars = states->numofNodeVar();
    const int nodes = std::min(mesh->countOfNode(), stt->getNumofNode());
    for (int n = 0; n < nodes; ++n) {
        QStringList values;
        for (int iv = 0; iv < vars; ++iv) {
            double v = stt->get1NodeValue(n, iv);
            if (iv == 1 && v < 0)
                v = 0;
            values << QString::number(v, 'g', 4);
        }
        rows << QStringLiteral("%1,%2,%3,%4,")
                        .arg(n)
                        .arg(QString::number(mesh->get1x(n), 'g', 6), QString::number(mesh->get1y(n), 'g', 6),
                             QString::number(mesh->get1t(n), 'g', 6))
                    + values.join(QStringLiteral(","));
    }
    // 3. The table.
    lines << QStringLiteral("$Table,%1,%2,").arg(rows.size()).arg(0) + stt->getStateName()
                 + QStringLiteral(",渗流计算结果(节点)")
          << rows;
}

void GvCadItemMaker::makeSeepEleValueTable(GvCAD2dApp* doc, int state, QStringList& lines)
{
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    if (!mesh)
        return;
    const femState* stt = states->at(state);
    // 1. Head.
    const QStringList names = states->getEleTableHeads()->value(0);
    QStringList rows{QStringLiteral("单元,节点,") + names.join(QStringLiteral(","))};
    // 2. One row per element node.
    const int elements = std::min(mesh->countOfEle(), stt->getNumofEle());
    for (int e = 0; e < elements; ++e) {
        const int n = std::min(mesh->getNNode(e), stt->getNumofPointofEle());
        for (int k = 0; k < n; ++k) {
            QStringList values;
            for (int iv = 0; iv < names.size(); ++iv)
                values << QString::number(stt->get1EleValueByIeIpIv(e, k, iv), 'g', 3);
            rows << QStringLiteral("%1,%2,").arg(e).arg(k) + values.join(QStringLiteral(","));
        }
    }
    // 3. The table.
    lines << QStringLiteral("$Table,%1,%2,").arg(rows.size()).arg(0) + stt->getStateName()
                 + QStringLiteral(",渗流计算结果(单元)")
          << rows;
}
