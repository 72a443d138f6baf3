#pragma once
// Drawing items a test takes over from a maker that hands them out.
#include "gvcaditem.h"

#include <QList>

#include <memory>
#include <vector>

namespace wnfix {

using Items = std::vector<std::unique_ptr<GvCadItem>>;

inline Items owned(const QList<GvCadItem*>& items)
{
    Items v;
    for (GvCadItem* i : items)
        v.emplace_back(i);
    return v;
}

} // namespace wnfix
