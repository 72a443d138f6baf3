/*
 * Turns colour indexes into RGB values and back. Both directions share one table of 256 colours,
 * built on first use and constant afterwards. The forward lookup is a plain array access, while
 * the reverse search measures the distance to each entry from 1 to 255.
 */
#include "acipalette.h"

#include <array>
#include <cmath>

namespace {

// 1..9: the named colours and two greys; 10..249: 24 hues every 15
// degrees, each in five shades, full and half saturated; 250..255: greys.
std::array<QColor, 256> makePalette()
{
    std::array<QColor, 256> p;
    p.fill(QColor(255, 255, 255));
    const QColor named[] = {{255, 0, 0},   {255, 255, 0},   {0, 255, 0},   {0, 255, 255}, {0, 0, 255},
                            {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 9; ++i)
        p[std::size_t(i + 1)] = named[i];
    const double shade[] = {1.0, 0.65, 0.5, 0.3, 0.15};
    for (int i = 10; i <= 249; ++i) {
        // Index 35 gives hue (3 - 1) * 15 = 30, brightness shade[5 / 2] = 0.5 and, being odd, half
        // saturation.
        const int hue = (i / 10 - 1) * 15;
        const int k = i % 10;
        const double v = shade[k / 2];
        const double s = k % 2 ? 0.5 : 1.0;
        p[std::size_t(i)] = QColor::fromHsvF(hue / 360.0, s, v).toRgb();
    }
    const int grey[] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        p[std::size_t(250 + i)] = QColor(grey[i], grey[i], grey[i]);
    return p;
}

const std::array<QColor, 256>& palette()
{
    static const std::array<QColor, 256> p = makePalette();
    return p;
}

} // namespace

namespace acipalette {

QColor color(int index)
{
    if (index < 1 || index > 255)
        return QColor(255, 255, 255);
    return palette()[std::size_t(index)];
}

int nearest(const QColor& c)
{
    if (c == QColor(0, 0, 0))
        return 7;
    int best = 7;
    long bestD = -1;
    for (int i = 1; i <= 255; ++i) {
        const QColor& q = palette()[std::size_t(i)];
        const long dr = q.red() - c.red(), dg = q.green() - c.green(), db = q.blue() - c.blue();
        const long d = dr * dr + dg * dg + db * db;
        // The strict < keeps the lowest index on a tie: pure red equals entries 1 and 10 and gives
        // 1. A negative bestD means nothing is measured yet.
        if (bestD < 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

} // namespace acipalette
