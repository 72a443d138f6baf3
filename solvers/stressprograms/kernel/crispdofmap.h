#pragma once
// Equation numbers of the nodes that stand in one step, node by node: each
// node carries the degrees of freedom its elements ask for (two
// translations at every node of an element, a rotation where a beam bends,
// a pore pressure where an element consolidates). The equations of a node
// follow each other in the order of the kinds.
#include <QVector>

#include <bit>

namespace crisp {

class DofMap
{
public:
    enum Kind { X = 0, Y = 1, Rotation = 2, Pore = 3, Kinds = 4 };

    explicit DofMap(int nodeCount = 0) : m_mask(nodeCount, 0), m_first(nodeCount, -1) {}

    // Asks for degree of freedom `kind` at `node` (before number()).
    void need(int node, Kind kind) { m_mask[node] |= quint8(1u << kind); }
    void needTranslations(int node) { m_mask[node] |= quint8(3u); }

    // Numbers the equations node after node.
    void number()
    {
        m_count = 0;
        m_node.clear();
        m_kind.clear();
        for (int n = 0; n < m_mask.size(); ++n) {
            m_first[n] = m_mask[n] ? m_count : -1;
            for (int k = 0; k < Kinds; ++k)
                if (m_mask[n] & (1u << k)) {
                    m_node << n;
                    m_kind << quint8(k);
                    ++m_count;
                }
        }
    }

    // The equation of `kind` at `node`, -1 when the node has none.
    int eq(int node, Kind kind) const
    {
        const unsigned mask = m_mask[node];
        if (!(mask & (1u << kind)))
            return -1;
        return m_first[node] + std::popcount(mask & ((1u << kind) - 1));
    }
    bool has(int node) const { return m_mask[node] != 0; }
    bool has(int node, Kind kind) const { return m_mask[node] & (1u << kind); }

    int count() const { return m_count; }
    int nodeCount() const { return int(m_mask.size()); }
    // The node and the kind of equation i.
    int nodeOf(int i) const { return m_node[i]; }
    Kind kindOf(int i) const { return Kind(m_kind[i]); }

private:
    QVector<quint8> m_mask;
    QVector<int> m_first;
    QVector<int> m_node;
    QVector<quint8> m_kind;
    int m_count = 0;
};

} // namespace crisp
