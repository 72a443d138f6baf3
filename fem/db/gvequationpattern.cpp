/*
 * Turns element-to-node lists into the row starts and columns of the matrix pattern. The elements
 * are walked twice, first to count each node's higher-numbered neighbours and then to store them,
 * so both passes must apply the same test. Sorting and removing repeats gives one short list per
 * node, and each list is then expanded into dof rows. The members are emptied at the start and
 * filled after the last check, so a refused call leaves an empty pattern.
 */
#include "gvequationpattern.h"

#include <algorithm>
#include <climits>
#include <vector>

bool GvEquationPattern::build(int dofPerNode, int nodeCount, int elementCount, int stride,
                              const int* elementNodes, const int* elementNodeCounts)
{
    dof = 0;
    rows = 0;
    nnz = 0;
    rowIndex.clear();
    columns.clear();
    // The product is taken in 64 bits. Keeping it below INT_MAX lets the row numbers and one-based
    // columns fit an int.
    if (dofPerNode < 1 || nodeCount < 0 || elementCount < 0 || stride < 0
        || qint64(nodeCount) * dofPerNode >= INT_MAX)
        return false;
    if (elementCount > 0 && (!elementNodes || !elementNodeCounts))
        return false;

    // 1. Neighbour lists: each node, then the nodes not below it that share
    // an element with it, gathered in compressed lists.
    std::vector<qint64> start(size_t(nodeCount) + 1, 0);
    // Counts sit one place to the right, so the running sum below turns them into list offsets.
    for (int a = 0; a < nodeCount; ++a)
        start[a + 1] = 1;   // itself
    for (int e = 0; e < elementCount; ++e) {
        const int* nodes = elementNodes + qint64(e) * stride;
        const int k = elementNodeCounts[e];
        for (int i = 0; i < k; ++i) {
            const int a = nodes[i];
            if (a < 0 || a >= nodeCount)
                return false;
            // The strict comparison files a pair under its lower node and skips a node repeated
            // within an element.
            for (int j = 0; j < k; ++j)
                if (nodes[j] > a)
                    ++start[a + 1];
        }
    }
    for (int a = 0; a < nodeCount; ++a)
        start[a + 1] += start[a];
    std::vector<int> list(size_t(start[nodeCount]));
    // Write positions, kept apart because start is still needed to find the lists.
    std::vector<qint64> fill(start.begin(), start.end() - 1);
    for (int a = 0; a < nodeCount; ++a)
        list[fill[a]++] = a;
    for (int e = 0; e < elementCount; ++e) {
        const int* nodes = elementNodes + qint64(e) * stride;
        const int k = elementNodeCounts[e];
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j)
                if (nodes[j] > nodes[i])
                    list[fill[nodes[i]]++] = nodes[j];
    }

    // 2. Each list ascending without repeats; its length per node.
    std::vector<int> length(static_cast<size_t>(nodeCount));
    for (int a = 0; a < nodeCount; ++a) {
        int* first = list.data() + start[a];
        int* last = list.data() + start[a + 1];
        std::sort(first, last);
        length[a] = int(std::unique(first, last) - first);
    }

    // 3. Row r = dof*a + k holds length(a)*dof - k entries.
    const qint64 nRows = qint64(nodeCount) * dofPerNode;
    qint64 total = 0;
    // With dof 2 and four listed nodes this gives 4*4 - 1 = 15, the rows of 8 and 7.
    for (int a = 0; a < nodeCount; ++a)
        total += qint64(length[a]) * dofPerNode * dofPerNode
                 - qint64(dofPerNode) * (dofPerNode - 1) / 2;
    if (total >= INT_MAX)
        return false;

    // 4. Row starts and the columns (c >= r, one-based).
    rowIndex.resize(nRows + 1);
    columns.resize(total);
    rowIndex[0] = 1;
    qint64 pos = 0;
    for (int a = 0; a < nodeCount; ++a) {
        const int* nb = list.data() + start[a];
        for (int k = 0; k < dofPerNode; ++k) {
            const int r = dofPerNode * a + k;
            for (int b = 0; b < length[a]; ++b)
                for (int l = 0; l < dofPerNode; ++l) {
                    const int c = dofPerNode * nb[b] + l;
                    // Drops entries left of the diagonal, which occur just in the node's own
                    // block.
                    if (c >= r)
                        columns[pos++] = c + 1;
                }
            rowIndex[r + 1] = int(pos) + 1;
        }
    }
    dof = dofPerNode;
    rows = int(nRows);
    nnz = int(total);
    return true;
}
