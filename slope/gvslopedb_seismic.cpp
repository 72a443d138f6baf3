// Seismic distribution coefficient over the height of the section.
#include "gvslopedb.h"

double GvSlopedb::getAccAi(double acceleration, double y) const
{
    // 1. no acceleration
    if (acceleration == 0)
        return 0.0;
    // 2. the drawn distribution line wins
    if (!aiPoints.isEmpty())
        return InterValue(aiPoints, y);
    // 3. rule over the height above the dam base
    const double h = y - damBaseLevel;
    if (h <= 0)
        return 1.0;
    static const double accs[] = {0.1, 0.2, 0.4};
    static const double crest[] = {3.0, 2.5, 2.0};
    const double am = InterValue(3, accs, crest, acceleration);
    const double H = boundMaxY - damBaseLevel;
    if (H <= 40) {
        const double xs[] = {0.0, H};
        const double ys[] = {1.0, am};
        return InterValue(2, xs, ys, h);
    }
    const double xs[] = {0.0, 0.6 * H, H};
    const double ys[] = {1.0, 1.0 + (am - 1.0) / 3.0, am};
    return InterValue(3, xs, ys, h);
}
