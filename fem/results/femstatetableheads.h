#pragma once
// The standard variable lists of the seepage and stress state sets. A
// variable's index in a state is its position in its list, so the order of
// each list is part of the stored data.
#include "gvfemdata_export.h"

#include <QStringList>

class GVFEMDATA_EXPORT femStateTableHeads
{
public:
    femStateTableHeads() {}
    femStateTableHeads& operator=(const femStateTableHeads&) { return *this; }

    // Node variables of a seepage set: head, pressure, node discharge.
    static QStringList Seep2d_Node();
    // Element table 0 of a seepage set: gradients and velocities.
    static QStringList Seep2d_Ele();
    // Node variables of a stress set.
    static QStringList Stess2d_Node();
    // Element table 0 of a stress set: continuum stresses.
    static QStringList Stess2d_Ele();
    // Element table 1 of a stress set: beam forces, the negative envelopes
    // before the positive ones.
    static QStringList Stess2d_Ele_MNQ();
};
