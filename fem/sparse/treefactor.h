#pragma once
// Numeric LL' factorisation of a supernodal factor on several threads, by
// the elimination tree. Internal to the library.
//
// Supernodes in disjoint subtrees depend on nothing of each other: the
// subtrees low in the tree are factored whole, each on one thread with its
// dense blocks on that thread too. The few large supernodes above them,
// where most of the operations of a plane mesh lie, are then factored one
// after the other with every thread on slices of their columns. The
// symbolic factor (ordering, supernodes, row lists) is CHOLMOD's analysis;
// the values are written in its layout, so that its solve uses them as its
// own. Each supernode is CHOLMOD's left-looking supernodal step (the
// matrix's columns less the products of earlier supernodes, then the dense
// Cholesky of the block), so the factor agrees with CHOLMOD's to round-off.
#include <cholmod.h>

#include <cstdint>
#include <memory>
#include <vector>

class TreeFactor
{
public:
    // Prepares for the supernodal symbolic factor L of the lower triangle
    // (p, i) of an n x n matrix, zero-based by columns; entries above the
    // diagonal are ignored, as CHOLMOD ignores them. usable() is false for
    // a factor that is not supernodal or whose supernodes are not in
    // postorder.
    TreeFactor(const cholmod_factor& L, const int* p, const int* i, int n);

    bool usable() const { return m_usable; }

    // Writes the factor of the values x (in the order of i) into L on up
    // to `threads` threads (1: the calling thread alone). Returns n on
    // success, else the first column found not positive definite (L's
    // values are then of no use). L must be the factor given to the
    // constructor, with its values allocated (a numeric supernodal factor).
    int factor(cholmod_factor& L, const double* x, int threads) const;

private:
    struct Update {      // supernode d's rows from p on update the target
        int d;
        int p;           // first row of d (local index) inside the target
        int inside;      // rows of d from p that are columns of the target
    };
    struct Plan {
        std::vector<int> first, last;   // subtrees as supernode ranges, heaviest first
        std::vector<int> top;           // the supernodes above them, ascending
    };
    struct Workspace {
        std::vector<int> map;           // row -> local row of the current supernode
        std::unique_ptr<double[]> c;    // one update block, m_maxC
    };
    class Team;

    Plan plan(int threads) const;
    void scatter(int s, double* block, const double* x, int firstCol, int endCol) const;
    // Subtracts the updates of supernode s's columns firstCol..endCol-1.
    void gather(int s, double* Lx, Workspace& w, int firstCol, int endCol) const;
    // Factors supernode s on the calling thread; false where its diagonal
    // block is not positive definite (column in *minor).
    bool supernode(int s, double* Lx, const double* x, Workspace& w, int* minor) const;
    // The same with every thread of the team on slices of its columns.
    bool wideSupernode(int s, double* Lx, const double* x, Team& team, std::vector<Workspace>& w,
                       int* minor) const;

    bool m_usable = false;
    int m_n = 0;
    int m_nsuper = 0;
    const int* m_super = nullptr;   // L's arrays; L outlives this object
    const int* m_pi = nullptr;
    const int* m_px = nullptr;
    const int* m_rows = nullptr;
    std::vector<int> m_sparent;     // parent supernode, -1 at a root
    std::vector<int> m_sfirst;      // first supernode of the subtree
    std::vector<double> m_work;     // operations of each supernode, with a term per call
    std::vector<int> m_updStart;    // per target supernode, into m_upd
    std::vector<Update> m_upd;
    std::vector<int> m_aStart;      // per supernode, into m_aSrc / m_aDst
    std::vector<int> m_aSrc;        // position in x
    std::vector<std::int64_t> m_aDst;   // offset in the supernode's block
    std::size_t m_maxC = 1;             // entries of the largest update block
    mutable std::vector<Workspace> m_space;   // per thread, kept for the next factorisation
};
