// The state sets the builders read, and the maker's place in the document.
#include "gvcaditemmaker.h"

#include "gvcad2dapp.h"
#include "gvdocitemmaker.h"
#include "femstates.h"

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
