#pragma once
// The path from a model file to its results, run through the main
// window's own commands as a user would click them: open, mesh through
// the server, steady seepage in its dialog, head contours in a
// post-processing window, the critical slip circle, the built-in elastic
// stress run, the reports, pictures of the windows and the solved model
// saved. The program run
// without a display and the tests of the main window walk it.
#include "gvterravexapp_export.h"

#include <QString>
#include <QStringList>

class GvApplication;
class QWidget;
class TerravexApp;

class GVTERRAVEXAPP_EXPORT GvTerravexTour
{
public:
    explicit GvTerravexTour(TerravexApp* window) : window(window) {}

    // Each step waits at most `ms` milliseconds for what it started and
    // returns whether it got there; what it computed is one line of lines().
    bool open(const QString& path);
    // Meshes at the size the mesh page shows (its default, or the one
    // the user left there).
    bool mesh(int ms);
    bool seepage(int ms);
    // The seepage post-processing window with the head contours drawn (it
    // deletes itself when closed), or null.
    GvApplication* contours(int ms);
    bool slopeSearch(int ms);
    bool stress();
    // The path of the report written by the menu label (empty: none
    // within the time). The document's name goes before ".rtf".
    QString report(const QString& label, const QString& name, int ms);
    // Saves the model in its file through the menu, and reads the file back
    // into a document of its own: true when it holds the mesh and the
    // results of the window's document.
    bool save();
    // The widget as a PNG; false when nothing was drawn or not written.
    static bool picture(QWidget* widget, const QString& path);

    const QStringList& lines() const { return said; }

    // Runs the menu label of the window's stage groups; false when no
    // group holds it.
    static bool trigger(GvApplication* window, const QString& label);

private:
    TerravexApp* window;
    QStringList said;
};
