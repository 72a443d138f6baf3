#pragma once
// What the slope model reads of an analysis document, gathered on the GUI
// thread into plain values so the model can be filled on any thread.
#include "gvslopestability_export.h"

#include "gvboundcondition.h"
#include "gvslopemat.h"
#include "gvslopezones.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class GvCAD2dApp;
class GvMaterials;
class femdb;
class femStates;

// One drawing item, hidden or not.
struct GVSLOPESTABILITY_EXPORT slopeCadItem
{
    int type = 0;                // item type id
    QList<QPointF> coor;         // nodes, user coordinates (y up)
    QVariantMap properties;      // property sheet by caption
    QList<double> values;        // per-node values of a seismic distribution line

    // A property by caption; a missing one reads as the integer 0.
    QVariant value(const QString& caption) const { return properties.value(caption, QVariant(0)); }
};

// One material of the document's table, in id order.
struct GVSLOPESTABILITY_EXPORT slopeCadMaterial
{
    QString name;
    slopeMat mat;    // its slope-stability record
};

struct GVSLOPESTABILITY_EXPORT slopeCadData
{
    GvCAD2dApp* cad = nullptr;       // the source document; kept, never used here
    int sameZoneCheck = 0;           // coinciding-zone check: 0 when none
    GvSlopeZones zones;              // visible zones, zone order
    int loadStatus = 0;              // load collection: negative on failure
    QString loadError;               // and why it failed, when the document says
    GvBoundCondition load;           // loads of the drawing
    QList<slopeCadMaterial> materials;
    QList<slopeCadItem> items;       // every item, document order
    QList<QVariantMap> jobs;         // job records by caption, in order
    QStringList seepStateNames;      // states of the document's seepage results
    bool noSearchInOut = true;       // option: slip surfaces may enter and leave in no-search ranges
    QString workDir;                 // the document's work folder
    // The document's finite-element results, read while the analysis runs
    // (the modal search dialog keeps the document unchanged meanwhile).
    const femdb* mesh = nullptr;
    const femStates* seepStates = nullptr;
    const femStates* stressStates = nullptr;

    // The slope records of a material table, in id order.
    static QList<slopeCadMaterial> materialsOf(GvMaterials& table);
};
