#pragma once
// One symmetric sparse matrix with its right-hand side and solution, stored
// as the upper triangle in one-based compressed rows.
//
// Equation k (0-based) of node n (0-based) is number dof*n + k. Within a row
// the columns ascend and the diagonal is always stored. The arrays belong to
// the object and are released by free() only: copies share them.
#include "gvfemdata_export.h"

class GvEquationPattern;

class GVFEMDATA_EXPORT dssStruct
{
public:
    dssStruct();

    int* rowIndex;     // rows + 1 entries; rowIndex[rows] == nnz + 1
    int* columns;      // nnz one-based column numbers
    double* values;    // nnz stored entries
    double* rhs;       // rows
    double* solution;  // rows
    int rows;
    int nnz;
    int dof;           // equations per node

    // Builds the pattern of nodeCount nodes: element e lists
    // elementNodeCounts[e] node numbers from elementNodes[e*stride] on.
    // values are zeroed; rhs and solution are allocated, not cleared.
    // Node numbers outside 0..nodeCount-1 couple nothing.
    void make(int dof, int nodeCount, int elementCount, int stride,
              const int* elementNodes, const int* elementNodeCounts);
    // Takes the storage of a built pattern (same allocation as make).
    void setPattern(const GvEquationPattern& pattern);
    void free();

    // Zero-based position of entry (row, column) in values, -1 when the
    // pattern does not hold it (below the diagonal, outside the rows).
    int getValueAdress(int row, int column) const;
    double getKii(int i) const;
    void setKii(int i, double v);
    // 0, or -1 (nothing changed) when the entry is not stored.
    int addValue(int row, int column, double v);
    void addRHands(int i, double v);
    // Prescribes equation i to v by a penalty on the diagonal.
    void setBoundValue(int i, double v);
    // Spring of stiffness k along angleDegrees (from the x axis) on the two
    // equations 2*node and 2*node + 1, whatever dof holds.
    void addSpring2d(int node, double k, double angleDegrees);

    // y = K x with K the full symmetric matrix.
    void KX(const double* x, double* y) const;
    // out = rhs - K*solution: the reactions at prescribed equations.
    void getBoundRForce(double* out) const;

    void zero_K();
    void zero_rightHand();
    void zero_X();
    void print() const;

    static constexpr double penalty = 1e30;   // diagonal of a prescribed equation

private:
    bool inRange(int i) const { return i >= 0 && i < rows; }
};
