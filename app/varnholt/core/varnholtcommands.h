#pragma once
// The stability program's own commands on the window's current document:
// the menu entries it adds to the shared document window (seepage results,
// seepage pressure, the stability dialog and its report, weight blocks,
// piles, fixities, the stress run) and the mesh request of the mesh page
// to the server. What only the window can do (its message line, the report
// program, post-processing windows) it lends through Window.
#include "gvvarnholt_export.h"

#include <QString>
#include <QStringList>

#include <functional>

class GvCAD2dApp;
class GvTcpSocket;

class GVVARNHOLT_EXPORT VarnholtCommands
{
public:
    // Report names, as the report program files them.
    static const QString stabilityReport;   // "Varnholt"
    static const QString seepageReport;     // "Report_seep"

    struct Window {
        // A line in the message window.
        std::function<void(const QString& line)> message;
        // Sends a report script to the report program.
        std::function<void(const QString& folder, const QString& name, const QStringList& lines)> report;
        // Opens the post-processing window of the mode (1 seepage, 2
        // stress) over the document; called only when its results exist.
        std::function<void(GvCAD2dApp* document, int mode)> openPostWindow;
        // The seepage report script of the document's results.
        std::function<QStringList(GvCAD2dApp* document)> seepReport;
    };

    // Runs the command of the menu text; false for a text that is not one
    // of the program's own (the window's base handles it) or without a
    // document.
    static bool menuCommand(const QString& text, GvCAD2dApp* document, const Window& window);

    // The mesh page's "meshMake,<size>,<count>": the document's zones with
    // seepage holes sent to the server as one mesh request. True when a
    // request was handed to the socket.
    static bool meshRequest(const QString& command, GvCAD2dApp* document, GvTcpSocket* socket);

    // Whether the document holds seepage (mode 1) or stress (mode 2)
    // results; a box says so when not.
    static bool hasResults(GvCAD2dApp* document, int mode);
};
