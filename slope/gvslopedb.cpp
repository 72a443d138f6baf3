/*
 * Empties the model's lists before a refill, gives the warning hook a body that drops its text,
 * and copies the slope values of a material table into a list in table order.
 */
#include "gvslopedb.h"

#include "gvmaterials.h"
#include "slopecaddata.h"

void GvSlopedb::clear()
{
    zonePoints.clear();
    zoneSegments.clear();
    zoneMats.clear();
    boundLine.clear();
    groundLine.clear();
    waterLines.clear();
    waterLineNames.clear();
    waterZones.clear();
    poles.clear();
    rebars.clear();
    searchRanges.clear();
    noSearchRanges.clear();
    softlayers.clear();
    aiPoints.clear();
    load.clear();
    jobs.clear();
    rainLines.clear();
    rainLineNames.clear();
    rainSurfaceCoefs.clear();
    rainLineCoefs.clear();
}

void GvSlopedb::msg(const QString&)
{
}

QList<slopeCadMaterial> slopeCadData::materialsOf(GvMaterials& table)
{
    QList<slopeCadMaterial> out;
    for (int id = 0; id < table.count(); ++id) {
        const GvMaterial* m = table.getMatById(id);
        // An id without a material is skipped, so positions in the list can differ from table ids.
        if (m)
            out.append({m->GetMatName(), m->getSlopeMat()});
    }
    return out;
}
