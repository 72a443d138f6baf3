#pragma once
// The water-network program walked through its own commands without a
// user, on the network its window has open: solve in the solve dialog,
// draw the results through the result dialog (everything it offers), save
// into a folder, open the saved file in a second
// window and save it again, and take a picture of the window. Each step
// prints one line of what it did.
#include "gvwaternetapp_export.h"

#include <QString>

class QTextStream;
class WaterNetApp;

class GVWATERNETAPP_EXPORT WaterNetWalk
{
public:
    struct Outcome {
        int solveResult = -1;     // GvWNSolver::Result of the run; -1 none ended
        int times = 0;            // stored results after the run
        int graphs = 0;           // result graphs placed
        QString saved;            // the saved network
        bool sameBytes = false;   // the reopened file saved the same bytes
        QString picture;          // the window's picture
        bool ok() const { return solveResult == 0 && graphs > 0 && sameBytes && !picture.isEmpty(); }
    };

    // The steps into `folder`, with `timeoutSeconds` for the run.
    static Outcome run(WaterNetApp& window, const QString& folder, QTextStream& out, int timeoutSeconds = 600);
};
