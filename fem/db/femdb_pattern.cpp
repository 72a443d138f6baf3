// Equation pattern of the part of the mesh present at one stage.
#include "femconst.h"
#include "femdb.h"

#include "dssstruct.h"

#include <vector>

bool femdb::makeStagePattern(int L, int dof, GvEquationPattern* out) const
{
    if (!out)
        return false;
    const int N = countOfNodeAtloadid(L);
    const int E = countOfEleAtloadid(L);
    std::vector<int> counts(E);
    for (int e = 0; e < E; ++e)
        counts[e] = getNNode(e);   // every type: beams, hinges and contacts too
    return out->build(dof, N, E, maxNodeOfEle, eleNodes.constData(), counts.data());
}

bool femdb::makeDssStruct(dssStruct* d, int L) const
{
    GvEquationPattern p;
    if (!d || !makeStagePattern(L, d->dof, &p))
        return false;
    d->setPattern(p);
    return true;
}
