#pragma once
// The number after "label=" (or after "label>") in the summary rows of a
// solved block (NaN where no row starts with the label), and the
// tolerance test of the stability tests.
#include "vhdata.h"

#include <QString>

#include <cmath>

namespace stabletest {

inline double resultOf(const VhData& d, const QString& label, QString* rest = nullptr)
{
    for (const QString& row : d.resultRows.lines) {
        if (!row.startsWith(label))
            continue;
        const QString tail = row.mid(label.size() + 1);
        if (rest)
            *rest = tail.section(QLatin1Char(','), 1);
        return tail.section(QLatin1Char(','), 0, 0).toDouble();
    }
    return std::nan("");
}

inline bool near(double a, double b, double tol)
{
    return std::fabs(a - b) <= tol;
}

} // namespace stabletest
