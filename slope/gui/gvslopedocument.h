#pragma once
// What the slope driver reads of an analysis document, gathered on the GUI
// thread so that the model can be filled on the search's worker thread.
#include "gvslopestabilitygui_export.h"

#include "slopecaddata.h"

#include <QString>
#include <QVariantMap>

class GvCAD2dApp;
class GvSlope;

class GVSLOPESTABILITYGUI_EXPORT GvSlopeDocument
{
public:
    // The zones, loads, materials, every item (hidden ones included), the
    // jobs, the seepage state names, the no-search option, the work folder
    // and the finite-element results of the document.
    static slopeCadData gather(GvCAD2dApp* doc);
    // The slope options the analysis reads, from the program's option sheet;
    // an option missing from the sheet is left out (its reader's default holds).
    static QVariantMap options();
    // The document's work folder; for none, "临时文件" in the scratch root.
    static QString workFolder(GvCAD2dApp* doc);
    // Hands the bound document's data, its material table and the options to
    // the driver before a computation; nothing without a bound document.
    static void prepare(GvSlope* slope);
};
