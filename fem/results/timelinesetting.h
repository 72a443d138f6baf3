#pragma once
// The request for a time-history drawing: one result variable at the marked
// measuring points over a range of states, drawn against the time each
// state's name holds. A plain record sent from the time-line page to the
// result drawing.
#include <QString>

class TimeLineSetting
{
public:
    bool newGraph = false;   // draw into a new graph
    QString varName;         // a node or element variable of the set
    int fromStep = 0;        // first state of the range
    int toStep = 0;          // last state, inclusive
    int sttsKind = 0;        // 0 or 1 the seepage set, 2 the stress set
    int curvesPerGraph = 1;  // measuring-point curves per graph
};
