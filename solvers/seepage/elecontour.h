#pragma once
// Level line of a nodal field through one plane element, found on a grid of
// cells over the local square [-1, 1]^2.

class eleContour
{
public:
    static constexpr int maxCells = 64;
    static constexpr double samePoint = 0.0001;   // local units

    // dim is 2; n is 4 or 8 nodes; xy their coordinates, v their values.
    eleContour(int dim, int n, const double* xy, const double* v);

    // Segments of the line v = level on a grid of subdivisions x
    // subdivisions cells (at most 8 x 8). Segment k's end points go to
    // global[4k..4k+3] (x_a, y_a, x_b, y_b) and local[4k..4k+3] (r_a, s_a,
    // r_b, s_b); both arrays hold 4 * maxCells values. A segment along an
    // edge that two cells share counts once. Returns the count.
    int lines(int subdivisions, double level, double* global, double* local);

    // The cells of an m x m grid, column by column, that the level passes
    // through (bounds included); returns how many.
    int findCells(int m, double level);
    // Points of the level in kept cell c; returns how many.
    int cellLine(int c, double level);
    double valueAt(double r, double s) const;
    void shapefun(double r, double s, double* N) const;

private:
    struct Cell {
        double r[4], s[4];     // corners, counter-clockwise from (r0, s0)
        double v[4];           // field values there
        double pr[4], ps[4];   // points found, local
        double px[4], py[4];   // the same, global
        int np;
    };

    void addPoint(Cell& cell, double r, double s);

    int m_dim;
    int m_n;
    const double* m_xy;
    const double* m_v;
    Cell m_cells[maxCells];
    int m_count = 0;
};
