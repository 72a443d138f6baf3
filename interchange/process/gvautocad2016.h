#pragma once
// The CAD-application bridge: drives the CAD console program GvAcadConsole
// by command lines to import the active drawing's entities into a document
// (through the layer dialog and the import file) and to draw a document's
// items into the active drawing. One object serves one menu command:
// StartConsole, AskAutoCAD, then ToTerravex or the export lines, goodby.
#include "gvdotnetprocessmanager_export.h"

#include <QProcess>
#include <QStringList>

class GvCAD2dApp;

// The CAD console program, as the windows name it.
inline const QString AcadConsoleProgram = QStringLiteral("GvAcadConsole.exe");

class GVDOTNETPROCESSMANAGER_EXPORT GvAutocad2016 : public QProcess
{
    Q_OBJECT

public:
    GvAutocad2016();
    ~GvAutocad2016() override;

    // 0 when the console program started, -1 otherwise.
    int StartConsole();
    // 0 when the console answers that a drawing is active, -2 without an
    // answer, -3 for any other answer.
    int AskAutoCAD();
    // 0 with the drawing's layer names in `names`; -1 when AskAutoCAD
    // failed, -2 without an answer (`names` unchanged).
    int GetLayerNames(QStringList& names);
    // The whole import with the layer dialog: -1 no drawing, -2 no layer
    // names or cancelled, else ToTerravex0's result.
    int ToTerravex(GvCAD2dApp* doc);
    // One command line (GBK, LF then CR); a blank text sends nothing. Line
    // breaks inside the text are dropped, so one command is one line.
    // Pending output is discarded first; with `wait`, waits up to 30 s for
    // an answer.
    void sendCommand(QString text, bool wait);
    // Sends "exit" and ends the console program.
    void goodby();

    // The export: "zoom2p" to the nodes of the document's visible items
    // grown by a margin (left out for a drawing of at most 1 by 1 so
    // grown), every visible item's "draw," lines, "update"; answers are
    // read and dropped.
    void FromTerravex(GvCAD2dApp* doc);

protected:
    // The whole answer lines that have arrived.
    QStringList GetReply();
    // Asks for the entities of the chosen layers and reads them into the
    // document: 0 done, -1 no drawing, -2 no answer or cancelled by the
    // user, -3 the console said no. The import file of an earlier import
    // is deleted first, so only this answer's file is read.
    int ToTerravex0(GvCAD2dApp* doc, int selection, int text, QStringList layers);

    static void Autocad2GvCad(GvCAD2dApp* doc);
    static void drawLine(GvCAD2dApp* doc, QStringList record);
    static void drawCircle(GvCAD2dApp* doc, QStringList record);
    static void drawArc(GvCAD2dApp* doc, QStringList record);
    static void drawText(GvCAD2dApp* doc, QStringList record);
    static void drawPolyLine(GvCAD2dApp* doc, QStringList record, int stride);
    static QString ss2s(QStringList texts);

private:
    // Waits for a whole answer line up to `ms`. A wait longer than a
    // moment shows a progress dialog whose Cancel ends it (false); the
    // window keeps painting meanwhile.
    bool waitForAnswer(int ms, bool cancellable);
};
