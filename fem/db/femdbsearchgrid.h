#pragma once
// Bucket grid over the plane elements of a mesh for the point search. Each
// element goes into every cell that its acceptance region (the points that
// pass the inside test with the grid's tolerance) reaches, so the first
// element of a cell's list that passes the test is the first of the whole
// mesh in element order.
#include <QVarLengthArray>
#include <QVector>

class femdb;

class FemEleGrid
{
public:
    // Elements of type other than 4 and 5 with at least three nodes; regions
    // of the signed-area test with tolerance `tolerance` (m^2, > 0).
    void build(const femdb& db, double tolerance);
    // The elements whose region may hold (x, y), ascending; false when the
    // point lies outside the grid, where the caller scans every element.
    bool candidates(double x, double y, QVarLengthArray<int, 64>& out) const;

    int cellCount() const { return nx * ny; }

private:
    int cellX(double x) const;
    int cellY(double y) const;

    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;   // grid box
    double hx = 1, hy = 1;
    int nx = 0, ny = 0;
    QVector<int> cellStart;   // nx*ny + 1 offsets into cellIds
    QVector<int> cellIds;
    QVector<int> wideIds;     // elements whose region spans many cells
};
