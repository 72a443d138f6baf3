#pragma once
// Runs script files (".scp") on an analysis document. A script is a list of
// lines, each a command word beginning with "*" and its arguments separated
// by blanks or commas; "//" starts a comment line and "*file" includes
// another script. The commands add materials and polygon zones, mesh the
// zones, draw head boundaries, solve Laplace seepage, draw contours and
// velocity arrows, set the text height, write the drawing as a metafile
// and empty the document. No command starts another program.
//
// Messages go out through sig_msg; a script stops at its first hard error,
// keeping what it did before.
#include "gvscript_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

class GvCAD2dApp;

class GVSCRIPT_EXPORT GvScript : public QObject
{
    Q_OBJECT
public:
    GvScript();

    // Reads the file with its includes and runs it: -1 when reading failed
    // (nothing runs), else the result of run.
    int runFile(QString path, GvCAD2dApp* document);
    // Runs the lines (includes already expanded): 0 when every line was
    // handled, -1 when a hard error stopped the script.
    int run(QStringList& lines, GvCAD2dApp* document);

Q_SIGNALS:
    void sig_msg(QString text);

private:
    // Appends the file's lines, includes expanded, to `lines`: 0 or -1.
    int readFile(QString path, QStringList& lines);
    // `open` holds the canonical paths of the files being read, outermost
    // first, so that a file including itself is caught.
    int readFile(const QString& path, QStringList& lines, QStringList& open);

    // Equality without regard to letter case.
    static bool same(const QString& a, const QString& b);
    // Trims the line, turns its spaces into "," and splits it at ",",
    // dropping empty parts.
    static QStringList s2ss(QString& line);
    // The result variable of a contour letter (H, P, J); empty for others.
    static QString v2v(QString letter);

    // The commands: each returns 0 to go on or -1 for a hard error and
    // moves `i` past the lines it consumed.
    struct Context;
    int matSeep(Context& c);
    int polygonZone(Context& c, int& i);
    int mesh(Context& c);
    int headLine(Context& c, int& i, bool withConditions);
    int solveLaplace(Context& c);
    int contour(Context& c);
    int field(Context& c);
    void emf(Context& c);
    void clear(Context& c);

    // The line's text followed by `text`, "%1" replaced by the line number.
    void lineMessage(const Context& c, const QString& text);
};
