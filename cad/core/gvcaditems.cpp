/*
 * Holds the fixed list of item type ids and names, and looks ids up in it by binary search. Making
 * an item is left to GvCadItemRegistry, so newItem needs both a row here and a registered creator.
 * Names and id lists come from the rows alone and stay the same whatever is registered; isItemType
 * can therefore be true for an id that newItem answers with null.
 */
#include "gvcaditems.h"

#include "gvcaditemregistry.h"

#include <algorithm>
#include <iterator>

namespace {

// Rows must stay sorted by type without duplicates: find halves the range at each step and could
// miss a row that is out of place.
struct TypeEntry
{
    int type;
    const char* name;
};

// Every item type id with the name part of its class, ascending by id.
constexpr TypeEntry kTypes[] = {
    // drafting items
    {0, "Text"}, {1, "Line"}, {2, "Arc"}, {3, "Circle"}, {4, "PLine"}, {5, "Dim"},
    {6, "DimX"}, {7, "DimY"}, {8, "Rect"}, {9, "CircleZone"}, {10, "Polygon"},
    {11, "RectZone"}, {12, "Spline"}, {13, "Level"}, {14, "Ruler"}, {15, "DimAngle"},
    // analysis input, result, structure-load and channel items
    {16, "BeamLine"}, {17, "MeshLine"}, {18, "BoundSeepH"}, {19, "BoundSeepHt"},
    {20, "BoundSeepP"}, {21, "Loadq"}, {22, "Text1p"}, {23, "BoundSeepHxy"},
    {24, "LoadAnchor"}, {25, "Loady"}, {26, "LoadWater"}, {27, "BoundFix"},
    {28, "BoundFixNormal"}, {29, "LoadF"}, {30, "BoundSeepHH"}, {31, "Contour"},
    {32, "ArrowField"}, {33, "Compound"}, {34, "TextGroup"}, {35, "NumGroup"},
    {36, "SectionValues"}, {37, "MNQ"}, {38, "BoundFixPoint"}, {39, "Jiao"},
    {40, "mainStress"}, {48, "BaseLine"}, {49, "RWall"}, {50, "RetainingWall"},
    {51, "SlopeSoftLine"}, {52, "SlopeSearchDim"}, {53, "SlopeSeepLine"},
    {54, "SlopeSlide"}, {55, "SlopeRebar"}, {56, "SlopePole"}, {57, "SlopeBaseLevel"},
    {58, "SlopeSearchDimNot"}, {60, "valueSegments"}, {61, "SeepLoad"},
    {62, "waterDynamicLoad"}, {63, "waveLoad"}, {64, "soilLoad_Coulomb"},
    {65, "soilLoad_vesk"}, {66, "soilLoad_Rankine"}, {67, "soilLoad_Passive"},
    {70, "WeightZone"}, {71, "WeightZoneT1T2"}, {72, "Level_gateWallTop"},
    {73, "Level_gateTop"}, {80, "aiLine"}, {90, "PointH"}, {91, "PointQ"},
    {92, "PointBc"}, {93, "StreamLine"}, {94, "graph"}, {95, "PointPosition"},
    {96, "graphM"}, {110, "ValueGrids"}, {111, "ValueGrids_Thick"},
    {112, "ValueGrids_SeepK"}, {113, "KxKyGrids"}, {481, "UndrainBc"},
    {531, "SlopeRainLine"}, {561, "pole"},
};

const TypeEntry* find(int type)
{
    // lower_bound stops at the first row whose id is not below the one sought. For 41 that is the
    // row of 48, which the equality test rejects; for 600 it is the end, which has to be ruled out
    // before the row is read.
    const auto it = std::lower_bound(std::begin(kTypes), std::end(kTypes), type,
                                     [](const TypeEntry& e, int t) { return e.type < t; });
    return it != std::end(kTypes) && it->type == type ? it : nullptr;
}

} // namespace

GvCadItem* GvCadItems::newItem(int type, QString text)
{
    // An id outside the table gives null even if something registered it.
    if (!find(type))
        return nullptr;
    return GvCadItemRegistry::create(type, text);
}

bool GvCadItems::isItemType(int type)
{
    return find(type) != nullptr;
}

QList<int> GvCadItems::itemTypes()
{
    QList<int> types;
    types.reserve(int(std::size(kTypes)));
    for (const TypeEntry& e : kTypes)
        types.append(e.type);
    return types;
}

QString GvCadItems::typeName(int type)
{
    const TypeEntry* e = find(type);
    return e ? QString::fromLatin1(e->name) : QString();
}
