#pragma once
// One contour drawing of one result variable of one state of a set: which
// elements take part, the range, the levels with their label texts, and the
// drawing parameters the contour dialog edits.
//
// The owner sets the public parameters, calls Initialize (0: built), and
// after editing range or parameters calls makeLevels and makeLevelString.
// A later Initialize rebuilds only after a new solve (new time stamp of the
// set) or a change of the set's material flags.
#include "gvfemdata_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class GvMaterials;
class femdb;
class femState;
class femStates;

class GVFEMDATA_EXPORT ContourSetting
{
public:
    ContourSetting(GvMaterials const* mats, femdb* db, femStates* stts, int step, QString varName);

    // 0 when flags, range, levels and texts were (re)built; -1 when the
    // variable or the state was not found, or nothing changed since the
    // last build.
    int Initialize();
    // Extremes of the variable over the taking elements of the state (1e30
    // and -1e30 when nothing qualifies).
    double GetMinValuefromStt() const;
    double GetMaxValuefromStt() const;
    void makeLevels();
    void makeLevelString();
    // Adds a level unless one equal to v exists.
    void InsertLevel(double v);
    // The contour dialog's edits: levels and their texts replaced as they
    // stand, or the level and the text at one index removed (an index
    // outside a list leaves that list as it is).
    void setLevels(const QList<double>& values) { levels = values; }
    void setLevelStrings(const QStringList& texts) { levelStrings = texts; }
    void removeLevelAt(int i);

    femStates* getStts() const { return stts; }
    femState* getStt() const { return stt; }
    femdb* getdb() const { return db; }
    int getSttsKind() const { return sttsKind; }
    int getStep() const { return step; }
    QString getVarName() const { return varName; }
    // 0 node variable, 1 element variable.
    int getVarKind() const { return varKind; }
    int getVarIndex() const { return varIndex; }
    const QList<double>& getLevels() const { return levels; }
    const QStringList& getLevelStrings() const { return levelStrings; }
    // One flag per element: the element takes part in range and drawing.
    const QList<bool>& getEleShow() const { return eleShow; }

    // Drawing parameters, edited by the owner and the contour dialog.
    double minValue = 0;
    double maxValue = 0;
    int labelSpacing = 0;   // value labels along a contour line
    int numofLevel = 11;
    int numofDigit = 3;     // significant digits of the labels
    bool inPercent = false; // labels as percentages of the range
    int smoothness = 3;     // subdivisions per element edge
    bool newDrawing = false; // the window opens a new drawing before drawing

    // A level as its label shows it: `digits` significant digits, plain
    // decimals without trailing zeros for moderate magnitudes.
    static QString DoubleTrim(int digits, double v);

private:
    void makeEleShow();

    int sttsKind = 0;
    int step = 0;
    QString varName;
    int varKind = 0;
    int varIndex = -1;
    QList<double> levels;
    QStringList levelStrings;
    QList<bool> eleShow;
    QList<bool> matFlagsAtInit;
    GvMaterials const* mats = nullptr;
    femdb* db = nullptr;
    femStates* stts = nullptr;
    femState* stt = nullptr;
    QString okTimeAtInit;
};
