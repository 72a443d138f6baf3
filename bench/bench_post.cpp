// Contour lines over an N x N grid of four-node quadrilaterals, 12 levels
// of a wavy field, every element cut 3 x 3 as the result drawings ask:
// prints the pieces, the lines and the time of cutting and of linking.
#include "gvcontourdata.h"
#include "gvcontours.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

double field(double x, double y)
{
    return 10 * std::sin(x / 10) * std::cos(y / 13) + x / 5;
}

} // namespace

int main()
{
    std::printf("%6s %10s %10s %8s %10s %10s\n", "N", "elements", "pieces", "lines", "cut ms",
                "link ms");
    for (int n : {50, 100, 200}) {
        QList<double> levels;
        for (int i = 0; i < 12; ++i)
            levels << -8 + 2.5 * i;
        GvContours contours(levels);
        const double h = 100.0 / n;
        QElapsedTimer timer;
        timer.start();
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const double xy[8] = {i * h, j * h, (i + 1) * h, j * h,
                                      (i + 1) * h, (j + 1) * h, i * h, (j + 1) * h};
                double v[4];
                for (int k = 0; k < 4; ++k)
                    v[k] = field(xy[2 * k], xy[2 * k + 1]);
                contours.addElement_divide(3, 4, xy, v, nullptr);
            }
        }
        const double cutMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        GvContourData data;
        contours.makeContour(&data);
        const double linkMs = timer.nsecsElapsed() / 1e6;
        std::printf("%6d %10d %10d %8d %10.1f %10.1f\n", n, n * n, contours.segmentCount(),
                    data.count(), cutMs, linkMs);
    }
    return 0;
}
