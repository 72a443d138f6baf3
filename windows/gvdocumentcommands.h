#pragma once
// The menu labels and dock-page words that every document window runs
// alike: single calls on the current document (drawing, editing, view,
// zones, loads, slope and stress input), the seepage-boundary words of the
// dock pages and the result words of the post-processing pages.
#include "gvmainwindowapp_export.h"

#include <QString>
#include <QStringList>

#include <functional>

class GvCAD2dApp;
class GvMainwindow;

namespace gvwindow {

// Which windows take a label: the reusable document window takes only
// part of the application window's vocabulary.
enum class LabelScope { Application, Reusable };

// Runs the label's operation on the document (the window shows dock pages
// and message lines): true when the label is one of the shared labels of
// the scope, false, with nothing done, for any other text.
GVMAINWINDOWAPP_EXPORT bool runDocumentLabel(GvMainwindow* window, GvCAD2dApp* doc, const QString& label,
                                             LabelScope scope);

// The seepage report's lines of the document, with the message lines
// "渗流计算报告...." and, when there are none, "无渗流计算结果,".
GVMAINWINDOWAPP_EXPORT QStringList seepReportLines(GvMainwindow* window, GvCAD2dApp* doc);

// The words "meshClear", "drawSeepH", "drawSeepP", "drawSeepHt" and
// "drawSeepHH" of the mesh and seepage-boundary pages on the document;
// `fields` is the command split at "," (word first). True when the word
// is one of them.
GVMAINWINDOWAPP_EXPORT bool runBoundaryWord(GvCAD2dApp* doc, const QStringList& fields);

// How a window gives the result words their document: the current one
// (null when there is none) and a new view with a stage and a title, which
// then becomes current.
struct ResultViews {
    std::function<GvCAD2dApp*()> current;
    std::function<void(const QString& stage, const QString& title)> newView;
};

// The words of the result pages: "drawArrowField", "drawMNQ",
// "drawMNQ2d", "drawDeform", "PostContourAtPoint", "PostStreamLine",
// "PostPointValue" and "pickforAddSectionValue". True when the word is
// one of them (it may then do nothing for want of a document).
GVMAINWINDOWAPP_EXPORT bool runResultWord(const ResultViews& views, const QStringList& fields);

} // namespace gvwindow
