#include "dssstruct.h"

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
    free();
    dof = dofPerNode;
    if (dof < 1 || nodeCount < 1)
        return;
    auto valid = [nodeCount](int node) { return node >= 0 && node < nodeCount; };

    // 1. Neighbour lists, flat: every node lists itself (so that an equation
    //    no element touches still has its diagonal) and every higher or equal
    //    node it shares an element with. First an upper bound of each list.
    std::vector<int> start(size_t(nodeCount) + 1, 0);
    for (int a = 0; a < nodeCount; ++a)
        start[a + 1] = 1;
    for (int e = 0; e < elementCount; ++e) {
        const int* nodes = elementNodes + size_t(e) * stride;
        const int count = elementNodeCounts[e];
        for (int i = 0; i < count; ++i) {
            if (!valid(nodes[i]))
                continue;
            for (int j = 0; j < count; ++j)
                if (valid(nodes[j]) && nodes[i] <= nodes[j])
                    ++start[nodes[i] + 1];
        }
    }
    for (int a = 0; a < nodeCount; ++a)
        start[a + 1] += start[a];

    std::vector<int> list(static_cast<size_t>(start[nodeCount]));
    std::vector<int> length(size_t(nodeCount), 1);
    for (int a = 0; a < nodeCount; ++a)
        list[start[a]] = a;
    for (int e = 0; e < elementCount; ++e) {
        const int* nodes = elementNodes + size_t(e) * stride;
        const int count = elementNodeCounts[e];
        for (int i = 0; i < count; ++i) {
            const int a = nodes[i];
            if (!valid(a))
                continue;
            int* first = list.data() + start[a];
            for (int j = 0; j < count; ++j) {
                const int b = nodes[j];
                if (!valid(b) || b < a)
                    continue;
                if (std::find(first, first + length[a], b) == first + length[a])
                    first[length[a]++] = b;
            }
        }
    }

    // 2. Sort every list ascending.
    for (int a = 0; a < nodeCount; ++a)
        std::sort(list.begin() + start[a], list.begin() + start[a] + length[a]);

    // 3.-4. Row lengths and row starts: equation dof*a + k keeps the columns
    //    from its own on.
    rows = dof * nodeCount;
    rowIndex = new int[size_t(rows) + 1];
    rowIndex[0] = 1;
    for (int a = 0; a < nodeCount; ++a)
        for (int k = 0; k < dof; ++k) {
            const int r = dof * a + k;
            rowIndex[r + 1] = rowIndex[r] + length[a] * dof - k;
        }
    nnz = rowIndex[rows] - 1;

    // 5. Column numbers, one-based, ascending within a row.
    columns = new int[size_t(nnz)];
    for (int a = 0; a < nodeCount; ++a) {
        const int* neighbours = list.data() + start[a];
        for (int k = 0; k < dof; ++k) {
            const int r = dof * a + k;
            int p = rowIndex[r] - 1;
            for (int m = 0; m < length[a]; ++m)
                for (int l = 0; l < dof; ++l) {
                    const int c = dof * neighbours[m] + l;
                    if (c >= r)
                        columns[p++] = c + 1;
                }
        }
    }

    // 6. Values zeroed; rhs and solution left to the caller.
    values = new double[size_t(nnz)]();
    rhs = new double[size_t(rows)];
    solution = new double[size_t(rows)];
}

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
    addValue(u, u, c * c * k);
    addValue(u, v, c * s * k);
    addValue(v, v, s * s * k);
}

void dssStruct::KX(const double* x, double* y) const
{
    GvMatrix::KxX(values, x, rows, rowIndex, columns, y);
}

void dssStruct::getBoundRForce(double* out) const
{
    KX(solution, out);
    for (int i = 0; i < rows; ++i)
        out[i] = rhs[i] - out[i];
}

void dssStruct::zero_K()
{
    std::fill(values, values + nnz, 0.0);
}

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
