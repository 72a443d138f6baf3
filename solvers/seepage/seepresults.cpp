#include "seepresults.h"

#include "femstate.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "seepke2d.h"

#include <cmath>

void seepEnsureVariables(femStates* states)
{
    if (states->numofNodeVar() >= femStateTableHeads::Seep2d_Node().size()
        && states->numofEleVar(0) >= femStateTableHeads::Seep2d_Ele().size())
        return;
    states->setNodeTableHead(femStateTableHeads::Seep2d_Node());
    states->getEleTableHeads()->clear();
    states->AddEleTableHead(femStateTableHeads::Seep2d_Ele());
}

void seepEleResults(femState* state, int ele, const double* xy, const double* heads, double kx, double ky)
{
    double ix[4], iy[4], v[6][4];
    seepGrad2d(xy, heads, ix, iy);
    for (int k = 0; k < 4; ++k) {
        v[0][k] = ix[k];
        v[1][k] = iy[k];
        v[2][k] = std::hypot(ix[k], iy[k]);
        v[3][k] = kx * ix[k];
        v[4][k] = ky * iy[k];
        v[5][k] = std::hypot(v[3][k], v[4][k]);
    }
    // -1: as many points as the element has nodes.
    for (int iv = 0; iv < 6; ++iv)
        state->set1EleValue(iv, ele, v[iv], -1);
}

void seepFlowNotes(femState* state, double inflow, double outflow, double hMax)
{
    state->addNoteText(QStringLiteral("渗流量(进)=%1").arg(inflow));
    state->addNoteText(QStringLiteral("渗流量(出)=%1").arg(outflow));
    state->addNoteText(QStringLiteral("%1").arg(inflow));
    state->addNoteText(QStringLiteral("%1").arg(outflow));
    state->addNoteText(QStringLiteral("%1").arg(hMax));
    state->addNoteText(QStringLiteral("流量=%1(m3/s)^%2(m3/d)").arg(inflow).arg(inflow * 24 * 3600));
}
