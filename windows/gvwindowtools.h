#pragma once
// What every document window does alike: wiring a document to the frame,
// the file dialogs (a test answers them through a hook instead of a user),
// titles, saving under a new name, sending a report and the drawing
// exchange with DXF files and the CAD console.
#include "gvmainwindowapp_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class GvCAD2dApp;
class GvDotNetProcessManager;
class GvMainwindow;
class GvSocketData;

namespace gvwindow {

// Runs in place of the file dialogs while set: `save` tells the kind; an
// empty answer is a cancel. Returns the hook it replaces.
using FileNameHook = QString (*)(bool save, const QString& caption, const QString& folder, const QString& filter);
GVMAINWINDOWAPP_EXPORT FileNameHook setFileNameHook(FileNameHook hook);
GVMAINWINDOWAPP_EXPORT QString openFileName(const QString& caption, const QString& folder, const QString& filter);
GVMAINWINDOWAPP_EXPORT QString saveFileName(const QString& caption, const QString& folder, const QString& filter);

// The document's full path, or the application name when it has none,
// then "," and the stage (which may be empty).
GVMAINWINDOWAPP_EXPORT QString windowTitle(const GvCAD2dApp* doc, const QString& stage);

// The eight connections between one document and the frame: property
// sheet, typed characters, messages, picked points, progress, the command
// line and point picks. Picked items go to the window's own slot.
GVMAINWINDOWAPP_EXPORT void connectDocument(GvMainwindow* window, GvCAD2dApp* doc);

// Makes document `index` the active view with the keyboard focus (the
// others inactive); null, and nothing changed, for an index outside.
GVMAINWINDOWAPP_EXPORT GvCAD2dApp* activateDocument(const QList<GvCAD2dApp*>& docs, int index);

// Closes document `index` when it agrees (with `ask` it may offer to save
// and be cancelled): it leaves the list and its tab, deletes itself, and
// its path is put in `closedPath`. False when it refused; true as well for
// an index outside the list.
GVMAINWINDOWAPP_EXPORT bool closeDocumentAt(GvMainwindow* window, QList<GvCAD2dApp*>& docs, int index, bool ask,
                                            QString& closedPath);

// After a read or a save: window title the path, tab text the base name,
// tab tip the full path.
GVMAINWINDOWAPP_EXPORT void showIdentity(GvMainwindow* window, GvCAD2dApp* doc);

// A chosen save name with every ".." made ".", so "name." plus the suffix
// saves under "name.gv8".
GVMAINWINDOWAPP_EXPORT QString cleanSaveName(QString name);

// Asks for a new name and saves the document under it; `lastFolder` is the
// window's last folder used. False when cancelled or not saved.
GVMAINWINDOWAPP_EXPORT bool saveDocumentAs(GvMainwindow* window, GvCAD2dApp* doc, QString& lastFolder);

// One report through the bridge, the report program restarted when it is
// not running; a program that does not start shows "启动后台程序失败," under
// `title` and nothing is sent.
GVMAINWINDOWAPP_EXPORT bool sendReport(GvDotNetProcessManager* bridge, const QString& title, const QString& folder,
                                       const QString& name, const QStringList& lines);

// --- server messages --------------------------------------------------------

// The server status text of a window whose server cannot be reached.
GVMAINWINDOWAPP_EXPORT QString serverLostText();
// False for a message whose data id equals the last handled one (a repeat,
// dropped whole); otherwise remembers its id.
GVMAINWINDOWAPP_EXPORT bool takeNewMessage(int& lastId, const GvSocketData* message);
// A mesh reply into the document: the server's text for a non-zero code,
// "网格数据错误!" for an empty geometry, else the mesh is built.
GVMAINWINDOWAPP_EXPORT void meshReply(GvMainwindow* window, GvCAD2dApp* doc, const GvSocketData* message);

// --- drawing exchange -------------------------------------------------------

// Adds a DXF file's polylines, circles, arcs and texts to the document as
// they lie in the file (y up), each a drawing item of its own, all of them
// one undo step; the view is zoomed to everything. The number of items
// added.
GVMAINWINDOWAPP_EXPORT int importDxf(GvCAD2dApp* doc, const QString& path);

struct CadFailureTexts {
    QString noConsole;   // the console program did not start
    QString noCad;       // no active drawing
};
GVMAINWINDOWAPP_EXPORT CadFailureTexts applicationCadTexts();
GVMAINWINDOWAPP_EXPORT CadFailureTexts documentWindowCadTexts();

// The CAD console's active drawing into the document (layer dialog
// included); a failure shows its text under `title`. 0 done.
GVMAINWINDOWAPP_EXPORT int cadImport(GvCAD2dApp* doc, const QString& title, const CadFailureTexts& texts);
// Every visible item of the document to the CAD console. 0 done.
GVMAINWINDOWAPP_EXPORT int cadExport(GvCAD2dApp* doc, const QString& title, const CadFailureTexts& texts);

} // namespace gvwindow
