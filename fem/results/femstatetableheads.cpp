/*
 * Turns fixed sequences of FemVar indexes into lists of display names, all through one local
 * helper that reads femVarNames. The lists hold no text of their own, so a choice or order is set
 * here and a spelling only in the shared table.
 */
#include "femstatetableheads.h"

#include "femvarnames.h"

#include <initializer_list>

namespace {

// Indexes are used unchecked, so each must lie in 0 to 44.
QStringList namesOf(std::initializer_list<int> indexes)
{
    QStringList names;
    names.reserve(qsizetype(indexes.size()));
    for (int i : indexes)
        names << femVarNames[i];
    return names;
}

} // namespace

QStringList femStateTableHeads::Seep2d_Node()
{
    using namespace FemVar;
    return namesOf({Head, Pressure, NodeDischarge});
}

QStringList femStateTableHeads::Seep2d_Ele()
{
    using namespace FemVar;
    return namesOf({GradientX, GradientY, Gradient, VelocityX, VelocityY, Velocity});
}

QStringList femStateTableHeads::Stess2d_Node()
{
    using namespace FemVar;
    return namesOf({DispIncX, DispIncY, ExcessPoreInc, DispX, DispY, ExcessPore});
}

// StressLevel comes out at index 8.
QStringList femStateTableHeads::Stess2d_Ele()
{
    using namespace FemVar;
    return namesOf({StressX, StressY, StressZ, ShearXY, ConsolidationRef, StressMajor, StressMinor,
                    StressAngle, StressLevel});
}

QStringList femStateTableHeads::Stess2d_Ele_MNQ()
{
    using namespace FemVar;
    return namesOf({X, Y, Moment, Axial, Shear, MomentMin, AxialMin, ShearMin, MomentMax, AxialMax,
                    ShearMax});
}
