// Metafile figures of the drawing. Each export collects the chosen items
// (and, through the document's hooks, its meshes) into one writer, which
// plays fills, then lines, then texts, and writes the file.
#include "gvcad2d.h"

#include "gvcaditem.h"
#include "gvglobal.h"
#include "gvitemvisible.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"

namespace {

// The slope-stability session: no mesh in its figures.
const QString slopeSession = QStringLiteral("稳定分析");

constexpr int typeSeepLine = 53;    // phreatic line
constexpr int typeRainLine = 531;   // rainfall line
constexpr int typeSlide = 54;       // sliding surface

// Steps 1-3 of every export.
void setUpWriter(GvWmf& wmf, bool whiteBlack)
{
    wmf.setNotFill(options::getOption_cad(QStringLiteral("wmf分区无填充")).toBool());
    wmf.setWhiteBlack(whiteBlack);
}

// Step 5: the file name given, or a new one in the scratch folder.
QString writeFigure(GvWmf& wmf, QString file, bool toClipboard)
{
    if (file.isEmpty())
        file = GvGlobal::makeNewFileName(QString(), QStringLiteral(".emf"));
    return wmf.draw(file, toClipboard) ? file : QString();
}

} // namespace

QString GvCAD2d::exportEmf(QString file, bool selectedOnly)
{
    GvWmf wmf;
    setUpWriter(wmf, false);
    if (meshVisible && !selectedOnly && sessionName != slopeSession)
        exportEmf_mesh(&wmf);
    if (deformedMeshVisible)
        exportEmf_mesh_deform(&wmf);
    for (GvCadItem* item : GvItems()) {
        if (!item->isVisible())
            continue;
        if (selectedOnly && !item->isSelected())
            continue;
        item->exportWmf(&wmf);
    }
    return writeFigure(wmf, file, true);
}

QString GvCAD2d::exportEmf1(QString file, GvCadItem* extra, QList<int> excluded, bool whiteBlack)
{
    GvWmf wmf;
    setUpWriter(wmf, whiteBlack);
    for (GvCadItem* item : GvItems()) {
        if (!excluded.contains(item->GetType()))
            item->exportWmf(&wmf);
    }
    if (extra)
        extra->exportWmf(&wmf);
    return writeFigure(wmf, file, true);
}

QString GvCAD2d::exportEmf2(QString file, QList<int> types, QList<GvCadItem*> extras,
                            bool withMesh, bool whiteBlack)
{
    GvWmf wmf;
    setUpWriter(wmf, whiteBlack);
    for (GvCadItem* item : GvItems()) {
        if (types.contains(item->GetType()))
            item->exportWmf(&wmf);
    }
    for (GvCadItem* item : std::as_const(extras)) {
        if (item)
            item->exportWmf(&wmf);
    }
    if (withMesh)
        exportEmf_mesh(&wmf);
    return writeFigure(wmf, file, false);
}

QString GvCAD2d::exportEmf_slope(QString file, GvCadItem* slideItem, QStringList seepNames,
                                 QString rainName, bool whiteBlack, const QList<GvCadItem*>& extras)
{
    GvWmf wmf;
    setUpWriter(wmf, whiteBlack);
    // The items as the stability session shows them, whatever their own
    // visibility flag.
    for (GvCadItem* item : GvItems()) {
        const int type = item->GetType();
        if (!GvItemVisible::getVisible(slopeSession, type))
            continue;
        if (type == typeSeepLine) {
            const QString name =
                item->GetProperty()->GetValue(QStringLiteral("浸润线名称"), QVariant(0)).toString();
            if (!seepNames.contains(name))
                continue;
        } else if (type == typeRainLine) {
            const QString name =
                item->GetProperty()->GetValue(QStringLiteral("降雨名称"), QVariant(0)).toString();
            if (name != rainName)
                continue;
        } else if (type == typeSlide) {
            continue;   // the chosen surface comes as slideItem
        }
        item->exportWmf(&wmf);
    }
    for (GvCadItem* item : extras) {
        if (item)
            item->exportWmf(&wmf);
    }
    if (slideItem)
        slideItem->exportWmf(&wmf);
    return writeFigure(wmf, file, true);
}
