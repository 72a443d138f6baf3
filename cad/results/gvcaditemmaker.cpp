// The state sets the builders read, and the maker's place in the document.
#include "gvcaditemmaker.h"
#include "gvcaditemmaker_shared.h"

#include "gvcad2dapp.h"
#include "gvdocitemmaker.h"
#include "femstates.h"
#include "gvmaterials.h"

femStates* GvCadItemMaker::statesOf(GvCAD2dApp* doc, int kind, int state)
{
    if (!doc)
        return nullptr;
    femStates* states = nullptr;
    if (kind == SeepStates || kind == SeepStatesPlain)
        states = doc->getSeepStates();
    else if (kind == StressStates)
        states = doc->getStressStates();
    // An empty set hands out -1 as its last index: refuse it like one past
    // the end.
    if (!states || state < 0 || state >= states->count())
        return nullptr;
    return states;
}

bool gvmaker::materialShown(const femStates* states, const GvMaterials* mats, int kind, int step, int mat)
{
    // The plain seepage kind reads the set without the seepage shift.
    if (mats && kind == GvCadItemMaker::SeepStates)
        mat = mats->matId_atSeepStep(step, mat);
    else if (mats && kind == GvCadItemMaker::StressStates)
        mat = mats->matId_atStressStep(step, mat);
    const QList<bool>& flags = states->getMatFlags();
    return mat >= 0 && mat < flags.size() && flags.at(mat);
}
