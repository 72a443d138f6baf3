#include "seepheadchange.h"

#include <algorithm>
#include <cmath>

double seepHeadChange(const double* before, const double* after, const double* y, int n, double span)
{
    if (n <= 0 || !(span > 0))
        return 0.0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = std::max(after[i], y[i]) - std::max(before[i], y[i]);
        sum += d * d;
    }
    return std::sqrt(sum / n) / span;
}
