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
//
// A script is a file users pass around: what it reads and writes stays in
// its own folder (and the folders the settings name, section "script0",
// key "folders"). Relative names are taken from the folder of the script
// (an include's from the including file's), and a name that leads out of
// those folders ("..", an absolute path elsewhere, a link out of them) is
// refused with its line. Includes nest at most maxIncludeDepth deep.
// Coordinates, heights and sizes must be finite numbers within the
// drawing's range: a document never takes what its model file would
// refuse to open.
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

    static constexpr int maxIncludeDepth = 64;
    // Longest line of a script file, in bytes.
    static constexpr qint64 maxLineBytes = 1024 * 1024;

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

    // The path a name of the script stands for, relative names taken from
    // `folder`; empty when it leads out of the folders the script may use.
    QString placeOf(const QString& name, const QString& folder) const;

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
    int runLines(Context& c);
    int matSeep(Context& c);
    int polygonZone(Context& c, int& i);
    int mesh(Context& c);
    int headLine(Context& c, int& i, bool withConditions);
    int solveLaplace(Context& c);
    int contour(Context& c);
    int field(Context& c);
    int emf(Context& c);
    void clear(Context& c);

    // The line's text followed by `text`, "%1" replaced by the line number.
    void lineMessage(const Context& c, const QString& text);
    // Whether tokens from..to of a line (those it has) are finite numbers
    // within the drawing's range; otherwise says so for the line.
    bool inRange(const QString& line, int lineNumber, const QStringList& tokens, qsizetype from, qsizetype to);

    // The folder relative names of the run are taken from, and the
    // canonical folders its files must lie in; set for the length of a run.
    QString baseFolder;
    QStringList allowedFolders;
};
