#pragma once
// The commands of the CAD console program, one line in, one answer line
// out. The active drawing is an exchange DXF file named by the setting
// acadConsole0/drawing (or $TERRAVEX_ACAD_DRAWING); what the bridge draws
// goes to the output DXF named by acadConsole0/output (or
// $TERRAVEX_ACAD_OUTPUT; by default "<drawing>_terravex.dxf" beside the
// drawing), appended to what an earlier run left there. Without a user to
// pick entities, the "selection set" is the layer named by
// acadConsole0/selectionLayer.
//
//   getCad                       getCad,OK | getCad,NOCAD
//   getLayerNames                getLayerNames,OK,<name>,...
//   getEntities,<file>,<sel>,<text>,<layer>::...
//                                writes the import file, getEntities,OK
//   zoom2p,<x1>,<y1>,<x2>,<y2>   the output's extents
//   draw,pline2d|arc|circle|text,...   one entity into the output
//   addLayer,<name>              the layer of the following entities
//   update                       writes the output DXF
//   exit                         writes what was drawn since the last
//                                update, ends, no answer
#include "gvacaddrawing.h"

#include <QString>

class GvAcadConsoleSession
{
public:
    GvAcadConsoleSession();

    // The answer to one command line (without its line end).
    QString handle(const QString& line);
    bool ended() const { return finished; }
    // At the end of the input: what was drawn since the last update goes
    // to the output DXF, as on "exit".
    void endOfInput();

private:
    QString getEntities(const QStringList& fields);
    QString draw(const QStringList& fields);
    // The output as an earlier run left it, once.
    void loadOutput();
    // Writes the output DXF; false when there is no output or it cannot
    // be written.
    bool writeOutput();
    bool writeImportFile(const GvAcadDrawing& drawing, const QString& path, bool selectionOnly, bool texts,
                         const QStringList& layers) const;

    QString drawingPath;
    QString outputPath;
    QString selectionLayer;
    GvAcadDrawing output;
    bool outputLoaded = false;
    bool drawnSinceUpdate = false;   // layers or entities not yet written
    QString currentLayer = QStringLiteral("0");
    bool finished = false;
};
