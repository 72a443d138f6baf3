#pragma once
// The storage pattern of a symmetric sparse system whose equations are
// numbered node by node, dof per node (equation dof * node + k): the upper
// triangle in one-based compressed rows, columns ascending within a row,
// every diagonal entry stored.
#include "gvfemdata_export.h"

#include <QVector>

class GVFEMDATA_EXPORT GvEquationPattern
{
public:
    int dof = 0;
    int rows = 0;
    int nnz = 0;
    QVector<int> rowIndex;   // rows + 1 entries: rowIndex[0] = 1, rowIndex[rows] = nnz + 1
    QVector<int> columns;    // nnz entries, one-based

    // The pattern of nodeCount nodes coupled by elementCount elements;
    // element e has elementNodeCounts[e] nodes from elementNodes[e * stride].
    // Every node couples with itself, so a node no element uses still has
    // its diagonal. False (pattern emptied) for dof < 1, a node outside
    // 0..nodeCount - 1, or more entries than an int counts.
    bool build(int dof, int nodeCount, int elementCount, int stride, const int* elementNodes,
               const int* elementNodeCounts);
};
