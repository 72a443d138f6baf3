#pragma once
// The stability checks of a hydraulic structure on its straight base, from
// the resultants of its load set: sliding along the base, overturning
// about either toe, uplift, and the foundation stress under the base;
// each writes its section of the report script and its summary rows.
#include "gvstablekernel_export.h"

#include <QLineF>
#include <QString>

#include <functional>

class VhData;

class GVSTABLEKERNEL_EXPORT VhSolver
{
public:
    VhSolver() {}
    VhSolver& operator=(const VhSolver&) { return *this; }

    // The report's figures, made by the caller that has the drawing: each
    // gives its "$Image,<file>" line, or nothing.
    struct Figures {
        std::function<QString()> model;
        std::function<QString(QLineF base, double sigmaLeft, double sigmaRight)> sigma;
    };

    // Runs every check on data whose base and loads are in place and
    // writes the report and the summary rows (emptied first).
    static void solv(VhData* data, const Figures& figures = {});

private:
    static void solv_slide(VhData* data);
    static void solv_overturn(VhData* data);
    static void solv_up(VhData* data);
    static void solv_sigma(VhData* data, const Figures& figures);
};
