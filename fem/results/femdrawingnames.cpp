/*
 * Keeps the drawing texts in one indexed table and builds the lists handed to callers by picking
 * entries from it, so a text in a list is character for character the text in the table. The
 * public functions differ in the indexes they pass to namesOf, and the order of those indexes
 * becomes the order of the returned list.
 */
#include "femdrawingnames.h"

#include <initializer_list>

const QString femDrawingNames[femDrawingNameCount] = {
    QStringLiteral("流速矢量图"),          // 0
    QStringLiteral("渗流力矢量图"),        // 1
    QStringLiteral("位移矢量图"),          // 2
    QStringLiteral("位移增量矢量图"),      // 3
    QStringLiteral("主应力矢量图"),        // 4
    QStringLiteral("主应力矢量图(拉)"),    // 5
    QStringLiteral("主应力矢量图(压)"),    // 6
    QStringLiteral("等效节点荷载矢量图"),  // 7
    QStringLiteral("全量变形图"),          // 8
    QStringLiteral("增量变形图"),          // 9
    QStringLiteral("弯矩图"),              // 10
    QStringLiteral("轴力图"),              // 11
    QStringLiteral("剪力图"),              // 12
};

namespace {

// The indexes are used unchecked, so each must lie between 0 and 12.
QStringList namesOf(std::initializer_list<int> indexes)
{
    QStringList names;
    names.reserve(qsizetype(indexes.size()));
    for (int i : indexes)
        names << femDrawingNames[i];
    return names;
}

} // namespace

QStringList femArrowFieldNames(int sttsKind)
{
    using namespace FemDrawing;
    if (sttsKind == 0 || sttsKind == 1)
        return namesOf({VelocityArrows, SeepForceArrows});
    if (sttsKind == 2)
        return namesOf({DispIncArrows, DispArrows, PrincipalArrows, PrincipalTension,
                        PrincipalCompression, NodalLoadArrows});
    return {};
}

QStringList femDeformNames()
{
    using namespace FemDrawing;
    return namesOf({IncrementDeform, TotalDeform});
}

QStringList femForceDiagramNames()
{
    using namespace FemDrawing;
    return namesOf({Moment, Axial, Shear});
}
