#pragma once
// The interpreter of lines typed for one view: in the idle state a short
// command word starts a drawing command; while a command runs, typed
// coordinates and values feed it points. Coordinates are typed with y up;
// "@" (or "a") makes them relative to the last input point.
#include "gvcad2d_export.h"

#include <QString>

class GvCAD2dApp;

class GVCAD2D_EXPORT GvCadCommand
{
public:
    // Most copies a typed move or rotate may make: a larger count is refused.
    static constexpr int maxTypedCopies = 1000;

    explicit GvCadCommand(GvCAD2dApp* view);

    // Normalises the line and hands it to the word or the point reader by
    // the view's command state; picking items (and unknown states) ignore it.
    void interpret(QString line);
    // Command words: e, l, pl, c, a, t (any case).
    void readWord(QString text);
    // Typed coordinates, and the angle or factor of rotate and scale, with
    // an optional copy count.
    void readPoint(QString text);

    // A typed number: 0 for a text that is no number, for one that is not
    // finite, and for one beyond the drawing's coordinate range.
    static double typedNumber(const QString& text);

private:
    // The copy count of a typed part into the running transform; false,
    // with a message, for a count beyond maxTypedCopies or below 0.
    bool takeCopies(const QString& part);

    GvCAD2dApp* view;   // not owned; owns this interpreter
};
