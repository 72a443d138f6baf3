/*
 * Collects from the document what the slope computation needs and hands it to the driver. prepare
 * is the entry for a computation: it calls gather for the document's contents and options for the
 * settings, then adds the material table. It has to finish before the worker starts, the order
 * DialogSlopeMinFs keeps.
 */
#include "gvslopedocument.h"

#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem21_loadq.h"
#include "gvmaterials.h"
#include "gvslope.h"
#include "options.h"
#include "propertydata.h"

namespace {

const int seismicLineType = 80;

// The options of the slope sheet that the analysis reads.
const char* const optionNames[] = {
    "土条数量(>10)",       "搜索精度级别(1~5)", "允许滑面进出[不搜索范围]", "滑面最小长度(m)",
    "滑面最小深度(m)",     "输出滑面数据",      "渗流力积分精度(1~5)",      "计算垂直地震惯性力",
    "包含材料表",          "包含理论部分",      "包含计算过程",             "包含附图",
    "附图为黑白",          "附图文字缩放",
};

// Flattens a property sheet into name and value pairs. Group headings are skipped, a null sheet
// gives an empty map, and of two rows with the same name the later one wins.
QVariantMap sheetValues(const PropertyData* sheet)
{
    QVariantMap values;
    if (!sheet)
        return values;
    for (int i = 0; i < sheet->count(); ++i)
        if (!sheet->isGroupName(i))
            values.insert(sheet->GetName(i), sheet->GetValuebyIndex(i));
    return values;
}

} // namespace

slopeCadData GvSlopeDocument::gather(GvCAD2dApp* doc)
{
    slopeCadData data;
    if (!doc)
        return data;
    data.cad = doc;
    data.sameZoneCheck = doc->zonesCheck_samezone();
    doc->Slope_getZones(&data.zones);
    data.loadStatus = doc->mechanics_getBc(&data.load, &data.loadError);
    if (GvMaterials* table = doc->getMaterials())
        data.materials = slopeCadData::materialsOf(*table);
    for (GvCadItem* item : doc->GvItems()) {
        slopeCadItem it;
        it.type = item->GetType();
        it.coor = item->GetCoor(true);
        it.properties = sheetValues(item->GetProperty());
        // Both tests must hold: an item of type 80 that is not a GvCadItem21_Loadq keeps values as
        // constructed.
        if (it.type == seismicLineType)
            if (auto* line = qobject_cast<GvCadItem21_Loadq*>(item))
                it.values = line->getValues();
        data.items.append(it);
    }
    for (const PropertyData* job : doc->Slope_GetJobs())
        data.jobs.append(sheetValues(job));
    if (const femStates* states = doc->getSeepStates())
        data.seepStateNames = states->getSteteNames();
    // An unset option counts as true here, whereas options() leaves the same key out.
    data.noSearchInOut = options::getOption_slope(QStringLiteral("允许滑面进出[不搜索范围]"), true).toBool();
    data.workDir = workFolder(doc);
    data.mesh = doc->getMesh();
    data.seepStates = doc->getSeepStates();
    data.stressStates = doc->getStressStates();
    return data;
}

QVariantMap GvSlopeDocument::options()
{
    QVariantMap values;
    for (const char* name : optionNames) {
        const QString key = QString::fromUtf8(name);
        // The invalid default marks an absent option, so a stored 0 or false is still passed on.
        const QVariant v = options::getOption_slope(key, QVariant());
        if (v.isValid())
            values.insert(key, v);
    }
    return values;
}

QString GvSlopeDocument::workFolder(GvCAD2dApp* doc)
{
    // An empty folder name is treated like a missing document.
    const QString folder = doc ? doc->getWorkDir() : QString();
    return folder.isEmpty() ? GvSlope::unsavedWorkFolder() : folder;
}

void GvSlopeDocument::prepare(GvSlope* slope)
{
    if (!slope || !slope->getCad())
        return;
    GvCAD2dApp* doc = slope->getCad();
    slope->setCadData(gather(doc));
    slope->setSlopeOptions(options());
    if (GvMaterials* table = doc->getMaterials())
        slope->setSlopeMatTable(table->makeSlopeMatTable());
}
