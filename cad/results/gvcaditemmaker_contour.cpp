// Contour plots, single contour lines and phreatic lines from result
// states, through the contour builder of the post-processing library.
#include "gvcaditemmaker.h"
#include "gvcaditemmaker_shared.h"

#include "contoursetting.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem31_contour.h"
#include "gvcaditem4_pline.h"
#include "gvcontourdata.h"
#include "gvcontours.h"
#include "gvmaterials.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

using gvmaker::materialShown;
using gvmaker::pressureVar;
constexpr double phreaticLevel = 0.001; // pressure head of the phreatic line (m)
constexpr int plotLevels = 12;          // levels of a contour item made without a setting

// Per element: coordinates (x, y per node), values and extra values. A
// three-node element is handed out with a fourth node; the widest element
// of the library has eight.
using Buffer = std::array<double, 64>;

// Element types whose values the contour builder can take: three- and
// six-node triangles, four- and eight-node quadrilaterals.
bool planeType(int type)
{
    return type >= femConst::Tri3 && type <= femConst::Quad8;
}

// Whether elements take part in the seepage of a step. The document's
// answer depends on an element's material, type and node count only and
// looks the material up in its tree, so it is asked once per combination.
class SeepElements
{
public:
    SeepElements(GvCAD2dApp* doc, int step) : doc(doc), mesh(doc->getMesh()), step(step) {}

    bool operator()(int element)
    {
        if (element < 0 || element >= mesh->countOfEle())
            return false;
        const Key key{mesh->getEleMatid(element), mesh->getEleType(element), mesh->nNodeofEle(element)};
        const auto found = known.find(key);
        if (found != known.end())
            return found->second;
        const bool seep = doc->isSeepElement(step, element);
        known.emplace(key, seep);
        return seep;
    }

private:
    using Key = std::tuple<int, int, int>;
    GvCAD2dApp* doc;
    const femdb* mesh;
    int step;
    std::map<Key, bool> known;
};

// A title centred under the drawing as the editor's own title command
// places it (height a 40th of the diagonal, one height below), made here
// so that it joins the plot's undo step.
GvCadItem* titleUnderDrawing(GvCAD2dApp* doc, const QString& text)
{
    const QRectF r = doc->getItemsBoundRect_scene();
    auto* title = new GvCadItem22_Text1p(text, QPointF(r.center().x(), r.bottom()));
    title->setHAlign(1);
    title->setTextHeight(std::hypot(r.width(), r.height()) / 40.0);
    title->moveDown(1.0);
    title->make();
    return title;
}

// The tallest label of a plot over the mesh: the height of the title
// under it, a 40th of the mesh's diagonal, so that a small model's labels
// keep to its size; 0 without nodes.
double labelHeightLimit(const femdb* mesh)
{
    if (!mesh || mesh->countOfNode() == 0)
        return 0;
    double x0 = mesh->get1x(0), x1 = x0, y0 = mesh->get1y(0), y1 = y0;
    for (int i = 1; i < mesh->countOfNode(); ++i) {
        x0 = std::min(x0, mesh->get1x(i));
        x1 = std::max(x1, mesh->get1x(i));
        y0 = std::min(y0, mesh->get1y(i));
        y1 = std::max(y1, mesh->get1y(i));
    }
    return std::hypot(x1 - x0, y1 - y0) / 40.0;
}

} // namespace

GvCadItem31_Contour* GvCadItemMaker::makeContourItem0(GvCAD2dApp* doc, int state, ContourSetting* setting)
{
    // 1. Builder and state.
    GvContours builder(setting->getLevels());
    femStates* states = setting->getStts();
    const femState* stt = states ? states->at(state) : nullptr;
    const femdb* mesh = setting->getdb();
    const bool seep = setting->getSttsKind() == SeepStates;
    const QList<bool>& mask = setting->getEleShow();
    SeepElements seepElement(doc, state);
    if (stt && mesh) {
        // 2. Every element the setting admits.
        const int count = std::min<int>(int(mask.size()), mesh->countOfEle());
        Buffer coords{}, values{}, heads{};
        for (int i = 0; i < count; ++i) {
            if (!mask.at(i))
                continue;
            const int n = mesh->getNNode(i);
            if (!mesh->is2dEle(i) || n < 3 || !planeType(mesh->getEleType(i)))
                continue;
            if (seep && !seepElement(i))
                continue;
            if (i >= stt->getNumofEle())
                continue;
            mesh->getEleCoor(i, coords.data());
            values.fill(0);
            const bool read = setting->getVarKind() == 0
                                  ? stt->get1NodeValueInEle(i, setting->getVarIndex(), values.data())
                                  : stt->get1EleValue(i, setting->getVarIndex(), values.data());
            if (!read)
                continue;
            // An element of nothing but zeros has no result to show.
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += std::fabs(values[k]);
            if (sum == 0)
                continue;
            const double* extra = nullptr;
            if (seep) {
                heads.fill(0);
                stt->get1NodeValueInEle(i, pressureVar, heads.data());
                extra = heads.data();
            }
            builder.addElement_divide(setting->smoothness, n, coords.data(), values.data(), extra);
        }
    }
    // 3. Lines.
    GvContourData data;
    builder.makeContour(&data);
    // 4. The item, its labels no taller than the title.
    auto* item = new GvCadItem31_Contour();
    const double limit = labelHeightLimit(mesh);
    if (limit > 0 && item->getTextHeight() > limit)
        item->setTextHeight(limit);
    item->setContour(data.lines, data.levelIndex, data.levels, setting->getVarName(), state,
                     setting->inPercent);
    item->make();
    return item;
}

GvCadItem31_Contour* GvCadItemMaker::makeContourItem(GvCAD2dApp* doc, int kind, int state, QString name)
{
    femStates* states = statesOf(doc, kind, state);
    if (!states)
        return nullptr;
    ContourSetting setting(doc->getMaterials(), states->getDb(), states, state, name);
    setting.numofLevel = plotLevels;
    setting.inPercent = false;
    if (setting.Initialize() != 0)
        return nullptr;
    return makeContourItem0(doc, state, &setting);
}

void GvCadItemMaker::drawContour(ContourSetting* setting, GvCAD2dApp* doc)
{
    if (!setting || !doc)
        return;
    femStates* states = setting->getStts();
    const int state = setting->getStep();
    // A setting whose state is gone (a later solve with fewer states) draws nothing.
    if (!states || state < 0 || state >= states->count() || !setting->getdb())
        return;
    // 1. The mesh would hide the lines.
    doc->setMeshVisible(false);
    // 2-4. Item, title and phreatic lines as one undo step.
    GvCadItem31_Contour* item = makeContourItem0(doc, state, setting);
    doc->addItem(item, true);
    const QString title = states->at(state)->getStateName() + QStringLiteral(",")
                          + setting->getVarName() + QStringLiteral("等值线");
    doc->addItem(titleUnderDrawing(doc, title), false);
    if (setting->getSttsKind() == SeepStates) {
        for (GvCadItem* line : makeSeepline(doc, state))
            doc->addItem(line, false);
    }
}

void GvCadItemMaker::draw1ContourAtPoint(QString name, QPointF point, int state, GvCAD2dApp* doc, int kind)
{
    femStates* states = statesOf(doc, kind, state);
    if (!states)
        return;
    const double xyz[3] = {point.x(), -point.y(), 0};
    double value = 0;
    if (states->get1ValueAtPoint(name, xyz, state, value) == 0)
        draw1ContourLine(name, value, state, doc, kind);
}

void GvCadItemMaker::draw1ContourLine(QString name, double level, int state, GvCAD2dApp* doc, int kind)
{
    // 1-2. Set, state, mesh.
    femStates* states = statesOf(doc, kind, state);
    if (!states)
        return;
    const femState* stt = states->at(state);
    const femdb* mesh = states->getDb();
    if (!stt || !mesh)
        return;
    GvContours builder(QList<double>{level});
    const GvMaterials* mats = doc->getMaterials();
    // 3. Every plane element of the state with the variable.
    int added = 0;
    Buffer coords{}, values{}, heads{};
    const int count = std::min(stt->getNumofEle(), mesh->countOfEle());
    for (int i = 0; i < count; ++i) {
        const int n = mesh->getNNode(i);
        if (n <= 2 || !mesh->is2dEle(i) || !planeType(mesh->getEleType(i)))
            continue;
        values.fill(0);
        if (states->get1ValueAtElementNodes(name, i, state, values.data()) < 0)
            continue;
        if (!materialShown(states, mats, kind, state, mesh->getEleMatid(i)))
            continue;
        mesh->getEleCoor(i, coords.data());
        const double* extra = nullptr;
        if (kind == SeepStates) {
            heads.fill(0);
            stt->get1NodeValueInEle(i, pressureVar, heads.data());
            extra = heads.data();
        }
        if (builder.addElement_divide(1, n, coords.data(), values.data(), extra))
            ++added;
    }
    // 4. The lines join the contour item of the variable.
    if (added == 0)
        return;
    GvContourData data;
    builder.makeContour(&data);
    doc->AddContourLines(data.lines, data.levelIndex, data.levels, name, state);
}

QList<GvCadItem*> GvCadItemMaker::makeSeepline(GvCAD2dApp* doc, int state)
{
    QList<GvCadItem*> result;
    // 1-2. Seepage states.
    femStates* states = statesOf(doc, SeepStates, state);
    if (!states)
        return result;
    const femState* stt = states->at(state);
    const femdb* mesh = states->getDb();
    if (!mesh)
        return result;
    // 3. Linear seepage elements with their pressure heads.
    GvContours builder(QList<double>{phreaticLevel});
    const GvMaterials* mats = doc->getMaterials();
    SeepElements seepElement(doc, state);
    Buffer coords{}, heads{};
    const int count = std::min(stt->getNumofEle(), mesh->countOfEle());
    for (int i = 0; i < count; ++i) {
        if (!materialShown(states, mats, SeepStates, state, mesh->getEleMatid(i)))
            continue;
        const int type = mesh->getEleType(i);
        const int n = mesh->getNNode(i);
        if ((type != femConst::Tri3 && type != femConst::Quad4) || n < 3 || !seepElement(i))
            continue;
        heads.fill(0);
        if (!stt->get1NodeValueInEle(i, pressureVar, heads.data()))
            continue;
        mesh->getEleCoor(i, coords.data());
        builder.addElement(n, coords.data(), heads.data(), nullptr);
    }
    // 4. One polyline per piece.
    GvContourData data;
    builder.makeContour(&data);
    for (const QList<QPointF>& line : std::as_const(data.lines)) {
        auto* item = new GvCadItem4_PLine(nullptr);
        item->SetNodes(&line, -1);
        result.append(item);
    }
    return result;
}
