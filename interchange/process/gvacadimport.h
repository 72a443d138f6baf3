#pragma once
// The exchange with the CAD application, shared by both CAD bridges: the
// exchange folder and import file (host folders), the command words, the
// cleaning of layer names and texts, and the reading of the import file's
// records into drafting items of a document.
//
// Import file: GBK text, records separated by blank lines; a line
// "Autocad Eof" ends it. A record: class name, a name field, red, green,
// blue (0..255), then the class's fields (y up, angles in radians):
//   AcDbLine      5 x1, 6 y1, 7 -, 8 x2, 9 y2
//   AcDbCircle    5 cx, 6 cy, 7 -, 8 r
//   AcDbArc       5 cx, 6 cy, 7 -, 8 r, 9 start, 10 end, 11 included angle
//   AcDbPolyline, acDbPolylineLight (x y pairs), AcDb3dPolyline,
//   AcDb2dPolyline (x y z triples): 5 "True" when closed, 6 -, 7 -, 8 on
//   AcDbText, AcDbMText  5 x, 6 y, 7 -, 8 height, 9 text
#include "gvdotnetprocessmanager_export.h"

#include <QColor>
#include <QString>
#include <QStringList>

class GvCAD2dApp;

class GVDOTNETPROCESSMANAGER_EXPORT GvAcadImport
{
public:
    // "c:\temp\autocad" and its "acad_import.txt", as host paths.
    static QString exchangeFolder();
    static QString importFile();

    static const char* const commandWords[];   // getCad, getLayerNames, getEntities
    enum Command { GetCad = 0, GetLayerNames = 1, GetEntities = 2 };

    // A layer name as it travels in a command line: "," separates fields
    // and "::" ends each name, so every "," and ":" becomes "_". The
    // console program lists and matches names in the same form.
    static QString wireLayerName(const QString& name);

    // Reads the import file into the document: every record of six lines
    // or more of a known class becomes an item; the whole import is one
    // undo step; the view is zoomed to everything. False when the file
    // cannot be opened (nothing changes then).
    static bool readImportFile(GvCAD2dApp* doc, const QString& path);

    // A text record's text: a first ";" part holding "|" (a font setting)
    // is dropped, the other parts are joined with ",", every "}" removed.
    static QString cleanText(const QString& text);

    // Record converters; `record` holds the record's lines. Each adds its
    // item to the open undo step.
    static void drawLine(GvCAD2dApp* doc, const QStringList& record);
    static void drawCircle(GvCAD2dApp* doc, const QStringList& record);
    static void drawArc(GvCAD2dApp* doc, const QStringList& record);
    static void drawText(GvCAD2dApp* doc, const QStringList& record);
    static void drawPolyLine(GvCAD2dApp* doc, const QStringList& record, int stride);

    // Red, green and blue of lines 2..4 (each kept within 0..255); pure
    // black becomes white.
    static QColor recordColor(const QStringList& record);
};
