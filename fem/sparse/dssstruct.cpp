/*
 * Holds one symmetric system in raw arrays and gives access to it by zero-based equation numbers,
 * while the stored indices stay one-based. Building a pattern replaces all storage; after that,
 * single entries are read and changed through one row search, and entries the pattern lacks are
 * ignored or reported as -1. Products with the full matrix go through GvMatrix on the same arrays.
 */
#include "dssstruct.h"

#include "gvequationpattern.h"
#include "gvmatrix.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <vector>

dssStruct::dssStruct()
    : rowIndex(nullptr), columns(nullptr), values(nullptr), rhs(nullptr), solution(nullptr),
      rows(0), nnz(0), dof(1)
{
}

void dssStruct::make(int dofPerNode, int nodeCount, int elementCount, int stride,
                     const int* elementNodes, const int* elementNodeCounts)
{
    // Released before the checks, so unusable arguments leave an empty system, not the previous
    // one.
    free();
    dof = dofPerNode;
    if (dof < 1 || nodeCount < 1)
        return;
    // Node numbers outside the system couple nothing: the element lists are
    // taken without them.
    std::vector<int> nodes;
    std::vector<int> counts(size_t(std::max(elementCount, 0)));
    const int width = std::max(stride, 1);
    nodes.reserve(size_t(counts.size()) * size_t(width));
    for (int e = 0; e < elementCount; ++e) {
        const int* list = elementNodes + size_t(e) * stride;
        int kept = 0;
        for (int i = 0; i < elementNodeCounts[e] && i < width; ++i)
            if (list[i] >= 0 && list[i] < nodeCount) {
                nodes.push_back(list[i]);
                ++kept;
            }
        counts[e] = kept;
        // Pads each element to the full width so that the next starts at a multiple of it. With
        // stride 4 and 9 nodes, {7, -1, 9, 8} becomes {7, 8, -1, -1} with count 2.
        nodes.resize(size_t(e + 1) * size_t(width), -1);
    }
    GvEquationPattern pattern;
    if (pattern.build(dof, nodeCount, elementCount, width, nodes.data(), counts.data()))
        setPattern(pattern);
}

void dssStruct::setPattern(const GvEquationPattern& pattern)
{
    free();
    dof = pattern.dof;
    rows = pattern.rows;
    nnz = pattern.nnz;
    rowIndex = new int[size_t(rows) + 1];
    columns = new int[size_t(std::max(nnz, 1))];
    std::copy(pattern.rowIndex.cbegin(), pattern.rowIndex.cend(), rowIndex);
    std::copy(pattern.columns.cbegin(), pattern.columns.cend(), columns);
    // Values zeroed; rhs and solution left to the caller.
    values = new double[size_t(std::max(nnz, 1))]();
    rhs = new double[size_t(std::max(rows, 1))];
    solution = new double[size_t(std::max(rows, 1))];
}

// Pointers and counts are reset, so a second call on this object does nothing. Copies keep the old
// pointers and must no longer be used or freed.
void dssStruct::free()
{
    delete[] rowIndex;
    delete[] columns;
    delete[] values;
    delete[] rhs;
    delete[] solution;
    rowIndex = columns = nullptr;
    values = rhs = solution = nullptr;
    rows = nnz = 0;
}

// Scans the row linearly. With rowIndex {1, 3, 4} and columns {1, 2, 2}, entry (1, 1) searches
// position 2 alone and returns 2, while (1, 0) returns -1.
int dssStruct::getValueAdress(int row, int column) const
{
    if (!inRange(row) || !rowIndex || !columns)
        return -1;
    const int wanted = column + 1;
    for (int p = rowIndex[row] - 1; p < rowIndex[row + 1] - 1; ++p)
        if (columns[p] == wanted)
            return p;
    return -1;
}

// A result of 0 may mean a stored zero or an entry that is not there.
double dssStruct::getKii(int i) const
{
    const int p = getValueAdress(i, i);
    return p < 0 ? 0.0 : values[p];
}

void dssStruct::setKii(int i, double v)
{
    const int p = getValueAdress(i, i);
    if (p >= 0)
        values[p] = v;
}

int dssStruct::addValue(int row, int column, double v)
{
    const int p = getValueAdress(row, column);
    if (p < 0)
        return -1;
    values[p] += v;
    return 0;
}

void dssStruct::addRHands(int i, double v)
{
    if (inRange(i))
        rhs[i] += v;
}

void dssStruct::setBoundValue(int i, double v)
{
    if (!inRange(i))
        return;
    // The penalty outweighs the rest of the row: for v = 0.01 and coupling terms of 1e8 the
    // solution is off by about 1e-22. Loads already on this equation are discarded, and the
    // off-diagonals stay, so neighbours still feel the prescribed value.
    rhs[i] = v * penalty;
    setKii(i, penalty);
}

void dssStruct::addSpring2d(int node, double k, double angleDegrees)
{
    const double a = angleDegrees * 0.017453292519943295;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int u = 2 * node;
    const int v = 2 * node + 1;
    // The stiffness is k times the outer product of the direction (c, s): k = 100 at 30 degrees
    // gives 75, 43.3 and 25. The (v, u) term is left to symmetry.
    addValue(u, u, c * c * k);
    addValue(u, v, c * s * k);
    addValue(v, v, s * s * k);
}

void dssStruct::KX(const double* x, double* y) const
{
    GvMatrix::KxX(values, x, rows, rowIndex, columns, y);
}

// out receives K*solution before rhs is read, so it must be a separate array from both.
void dssStruct::getBoundRForce(double* out) const
{
    KX(solution, out);
    for (int i = 0; i < rows; ++i)
        out[i] = rhs[i] - out[i];
}

// Keeps the pattern but also erases penalties, so prescribed values must be set again.
void dssStruct::zero_K()
{
    std::fill(values, values + nnz, 0.0);
}

// Needed before the first assembly too, since new storage leaves rhs uninitialised.
void dssStruct::zero_rightHand()
{
    std::fill(rhs, rhs + rows, 0.0);
}

void dssStruct::zero_X()
{
    std::fill(solution, solution + rows, 0.0);
}

void dssStruct::print() const
{
    qDebug() << "nq=" << rows << ",nnonezero=" << nnz;
    if (!rowIndex)
        return;
    GvMatrix::printInt(rowIndex, 1, rows + 1, "dss_rowIndex:");
    GvMatrix::printInt(columns, 1, nnz, "dss_columns:");
    GvMatrix::print(values, 1, nnz, "dss_values:");
    GvMatrix::print(rhs, 1, rows, "dss_rhns:");
    GvMatrix::print(solution, 1, rows, "dss_answer:");
}
