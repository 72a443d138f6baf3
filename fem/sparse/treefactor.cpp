#include "treefactor.h"

#include <cblas.h>
#include <lapack.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Work of a BLAS call beyond its operations (the scatter, the call itself),
// in operations. Only steers the plan.
constexpr double callWork = 2000.0;

// A supernode is split among threads only in slices of this many columns
// and more: narrower, the slices' calls are too small to pay for the
// waiting.
constexpr int sliceColumns = 32;

// Lowers `minor` to `column`.
void lower(std::atomic<int>& minor, int column)
{
    int seen = minor.load();
    while (column < seen && !minor.compare_exchange_weak(seen, column)) {
    }
}

} // namespace

// Threads that run one job together: run() hands the job to every member
// (the caller is member 0) and returns when all have finished it. Members
// without a job sleep on a condition variable; none spins.
class TreeFactor::Team
{
public:
    // Throws std::system_error where a thread cannot be started (those
    // started end first).
    explicit Team(int size) : m_size(size)
    {
        try {
            for (int rank = 1; rank < size; ++rank)
                m_threads.emplace_back([this, rank] { serve(rank); });
        } catch (...) {
            stop();
            throw;
        }
    }
    ~Team() { stop(); }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    int size() const { return m_size; }

    void run(const std::function<void(int)>& job)
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_job = &job;
            m_pending = m_size - 1;
            ++m_generation;
        }
        m_wake.notify_all();
        job(0);
        std::unique_lock<std::mutex> hold(m_lock);
        m_done.wait(hold, [this] { return m_pending == 0; });
    }

private:
    void stop()
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

    void serve(int rank)
    {
        long seen = 0;
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_wake.wait(hold, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            const std::function<void(int)>* job = m_job;
            hold.unlock();
            (*job)(rank);
            hold.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    int m_size;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    long m_generation = 0;
    int m_pending = 0;
    bool m_stop = false;
};

// 1. Supernode of every column, the supernodal tree, its postorder.
// 2. Per target supernode, the earlier supernodes whose rows fall in its
//    columns (the left-looking updates), each with where those rows start.
// 3. Per supernode, where each entry of the matrix lands in its block.
TreeFactor::TreeFactor(const cholmod_factor& L, const int* p, const int* i, int n) : m_n(n)
{
    if (!L.is_super || L.itype != CHOLMOD_INT || int(L.n) != n || !L.Perm || L.nsuper == 0)
        return;
    m_nsuper = int(L.nsuper);
    m_super = static_cast<const int*>(L.super);
    m_pi = static_cast<const int*>(L.pi);
    m_px = static_cast<const int*>(L.px);
    m_rows = static_cast<const int*>(L.s);
    const int ns = m_nsuper;
    auto at = [](int k) { return static_cast<size_t>(k); };

    // 1. Supernode of every column; parents; subtrees as ranges.
    std::vector<int> superOf(at(n));
    for (int s = 0; s < ns; ++s)
        for (int k = m_super[s]; k < m_super[s + 1]; ++k)
            superOf[at(k)] = s;
    m_sparent.assign(at(ns), -1);
    m_sfirst.resize(at(ns));
    std::vector<int> size(at(ns), 1);
    for (int s = 0; s < ns; ++s) {
        const int ncol = m_super[s + 1] - m_super[s];
        if (m_pi[s + 1] - m_pi[s] > ncol)
            m_sparent[at(s)] = superOf[at(m_rows[m_pi[s] + ncol])];
        m_sfirst[at(s)] = s;
    }
    for (int s = 0; s < ns; ++s) {
        const int parent = m_sparent[at(s)];
        if (parent < 0)
            continue;
        if (parent <= s)
            return;   // not postordered
        m_sfirst[at(parent)] = std::min(m_sfirst[at(parent)], m_sfirst[at(s)]);
        size[at(parent)] += size[at(s)];
    }
    for (int s = 0; s < ns; ++s)
        if (s - m_sfirst[at(s)] + 1 != size[at(s)])
            return;   // a subtree that is not one range

    // 2. The updates, counted, then filed by target.
    m_work.assign(at(ns), 0.0);
    m_updStart.assign(at(ns) + 1, 0);
    auto eachUpdate = [&](auto&& use) {
        for (int d = 0; d < ns; ++d) {
            const int ncol = m_super[d + 1] - m_super[d];
            const int nrow = m_pi[d + 1] - m_pi[d];
            const int* rows = m_rows + m_pi[d];
            for (int q = ncol; q < nrow;) {
                const int t = superOf[at(rows[q])];
                int r = q;
                while (r < nrow && rows[r] < m_super[t + 1])
                    ++r;
                use(t, Update{d, q, r - q}, ncol, nrow);
                q = r;
            }
        }
    };
    eachUpdate([&](int t, const Update&, int, int) { ++m_updStart[at(t) + 1]; });
    for (int s = 0; s < ns; ++s)
        m_updStart[at(s) + 1] += m_updStart[at(s)];
    m_upd.resize(at(m_updStart[at(ns)]));
    {
        std::vector<int> next(m_updStart.begin(), m_updStart.end() - 1);
        eachUpdate([&](int t, const Update& u, int ncol, int nrow) {
            m_upd[at(next[at(t)]++)] = u;
            const double below = nrow - u.p;
            m_maxC = std::max(m_maxC, size_t(nrow - u.p) * size_t(u.inside));
            m_work[at(t)] += double(ncol) * u.inside * below + callWork + below * u.inside;
        });
    }
    for (int s = 0; s < ns; ++s) {
        const double ncol = m_super[s + 1] - m_super[s];
        const double nrow = m_pi[s + 1] - m_pi[s];
        m_work[at(s)] += ncol * ncol * ncol / 3.0 + (nrow - ncol) * ncol * ncol + 2 * callWork;
    }

    // 3. The matrix entries by supernode: (row, column) of the permuted
    //    lower triangle, and its place in the block (by columns, leading
    //    dimension the supernode's row count).
    const int* perm = static_cast<const int*>(L.Perm);
    std::vector<int> inverse(at(n));
    for (int k = 0; k < n; ++k)
        inverse[at(perm[k])] = k;
    m_aStart.assign(at(ns) + 1, 0);
    auto eachEntry = [&](auto&& use) {
        for (int c = 0; c < n; ++c)
            for (int k = p[c]; k < p[c + 1]; ++k) {
                if (i[k] < c)
                    continue;
                const int a = inverse[at(i[k])], b = inverse[at(c)];
                use(k, superOf[at(std::min(a, b))], std::max(a, b), std::min(a, b));
            }
    };
    eachEntry([&](int, int s, int, int) { ++m_aStart[at(s) + 1]; });
    for (int s = 0; s < ns; ++s)
        m_aStart[at(s) + 1] += m_aStart[at(s)];
    m_aSrc.resize(at(m_aStart[at(ns)]));
    m_aDst.resize(m_aSrc.size());
    {
        std::vector<int> next(m_aStart.begin(), m_aStart.end() - 1);
        eachEntry([&](int k, int s, int row, int col) {
            const int* first = m_rows + m_pi[s];
            const int* last = m_rows + m_pi[s + 1];
            const int local = int(std::lower_bound(first, last, row) - first);
            const int slot = next[at(s)]++;
            m_aSrc[at(slot)] = k;
            m_aDst[at(slot)] = std::int64_t(col - m_super[s]) * (m_pi[s + 1] - m_pi[s]) + local;
        });
    }
    m_usable = true;
}

// Splits the tree: the subtree of most work gives its root to the supernodes
// above (factored with every thread) and its children's subtrees to the
// candidates, until no subtree holds more than a share of the work small
// enough for the threads to share the subtrees evenly.
TreeFactor::Plan TreeFactor::plan(int threads) const
{
    const int ns = m_nsuper;
    auto at = [](int k) { return static_cast<size_t>(k); };
    std::vector<double> subtree(m_work);
    std::vector<int> kidStart(at(ns) + 1, 0), kids(at(ns));
    double total = 0.0;
    for (int s = 0; s < ns; ++s) {
        total += m_work[at(s)];
        if (m_sparent[at(s)] >= 0) {
            subtree[at(m_sparent[at(s)])] += subtree[at(s)];
            ++kidStart[at(m_sparent[at(s)]) + 1];
        }
    }
    for (int s = 0; s < ns; ++s)
        kidStart[at(s) + 1] += kidStart[at(s)];
    {
        std::vector<int> next(kidStart.begin(), kidStart.end() - 1);
        for (int s = 0; s < ns; ++s)
            if (m_sparent[at(s)] >= 0)
                kids[at(next[at(m_sparent[at(s)])]++)] = s;
    }

    auto lighter = [&](int a, int b) { return subtree[at(a)] < subtree[at(b)]; };
    std::vector<int> open;
    for (int s = 0; s < ns; ++s)
        if (m_sparent[at(s)] < 0)
            open.push_back(s);
    std::make_heap(open.begin(), open.end(), lighter);
    Plan pl;
    const double share = total / (16.0 * threads);
    while (threads > 1 && !open.empty() && subtree[at(open.front())] > share) {
        std::pop_heap(open.begin(), open.end(), lighter);
        const int s = open.back();
        open.pop_back();
        pl.top.push_back(s);
        for (int k = kidStart[at(s)]; k < kidStart[at(s) + 1]; ++k) {
            open.push_back(kids[at(k)]);
            std::push_heap(open.begin(), open.end(), lighter);
        }
    }
    std::sort_heap(open.begin(), open.end(), lighter);
    for (auto s = open.rbegin(); s != open.rend(); ++s) {
        pl.first.push_back(m_sfirst[at(*s)]);
        pl.last.push_back(*s);
    }
    std::sort(pl.top.begin(), pl.top.end());
    return pl;
}

// Zeroes columns firstCol..endCol-1 of supernode s's block and puts the
// matrix's entries there.
void TreeFactor::scatter(int s, double* block, const double* x, int firstCol, int endCol) const
{
    const std::int64_t nrow = m_pi[s + 1] - m_pi[s];
    std::fill(block + firstCol * nrow, block + endCol * nrow, 0.0);
    const std::int64_t lo = firstCol * nrow, hi = endCol * nrow;
    for (int k = m_aStart[size_t(s)]; k < m_aStart[size_t(s) + 1]; ++k) {
        const std::int64_t to = m_aDst[size_t(k)];
        if (to >= lo && to < hi)
            block[to] += x[m_aSrc[size_t(k)]];
    }
}

// Subtracts from columns firstCol..endCol-1 of supernode s the product of
// every earlier supernode d with rows there: rows of d from the first one
// in those columns on, times the rows in those columns.
void TreeFactor::gather(int s, double* Lx, Workspace& w, int firstCol, int endCol) const
{
    const int k1 = m_super[s];
    const int nrow = m_pi[s + 1] - m_pi[s];
    const int* rows = m_rows + m_pi[s];
    double* block = Lx + m_px[s];
    for (int r = 0; r < nrow; ++r)
        w.map[size_t(rows[r])] = r;
    const int colLo = k1 + firstCol, colHi = k1 + endCol;
    for (int u = m_updStart[size_t(s)]; u < m_updStart[size_t(s) + 1]; ++u) {
        const Update& up = m_upd[size_t(u)];
        const int d = up.d;
        const int dcol = m_super[d + 1] - m_super[d];
        const int drow = m_pi[d + 1] - m_pi[d];
        const int* inside = m_rows + m_pi[d] + up.p;
        const int j0 = int(std::lower_bound(inside, inside + up.inside, colLo) - inside);
        const int j1 = int(std::lower_bound(inside + j0, inside + up.inside, colHi) - inside);
        if (j0 == j1)
            continue;
        const int n1 = j1 - j0;                   // columns of s updated
        const int n2 = drow - up.p - j0;          // rows of s updated
        const int* drows = inside + j0;
        const double* Ld = Lx + m_px[d] + up.p + j0;
        double* C = w.c.get();
        cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, n1, dcol, 1.0, Ld, drow, 0.0, C, n2);
        if (n2 > n1)
            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, n2 - n1, n1, dcol, 1.0, Ld + n1, drow, Ld, drow,
                        0.0, C + n1, n2);
        for (int j = 0; j < n1; ++j) {
            double* target = block + size_t(drows[j] - k1) * size_t(nrow);
            const double* cj = C + size_t(j) * size_t(n2);
            for (int r = j; r < n2; ++r)
                target[w.map[size_t(drows[r])]] -= cj[r];
        }
    }
}

// The matrix's columns of s less the updates; then the dense Cholesky of
// the diagonal block and the solve of the rows below.
bool TreeFactor::supernode(int s, double* Lx, const double* x, Workspace& w, int* minor) const
{
    const int ncol = m_super[s + 1] - m_super[s];
    const int nrow = m_pi[s + 1] - m_pi[s];
    double* block = Lx + m_px[s];
    scatter(s, block, x, 0, ncol);
    gather(s, Lx, w, 0, ncol);
    int info = 0;
    const char lowerPart = 'L';
    LAPACK_dpotrf(&lowerPart, &ncol, block, &nrow, &info);
    if (info != 0) {
        *minor = m_super[s] + info - 1;
        return false;
    }
    if (nrow > ncol)
        cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasNonUnit, nrow - ncol, ncol, 1.0, block,
                    nrow, block + ncol, nrow);
    return true;
}

// Column slices of about equal work, one per member: the scatter and the
// updates, then the dense Cholesky panel by panel (the slice's owner
// factors its panel, the owners of the later slices subtract it).
bool TreeFactor::wideSupernode(int s, double* Lx, const double* x, Team& team, std::vector<Workspace>& w,
                               int* minor) const
{
    const int ncol = m_super[s + 1] - m_super[s];
    const int nrow = m_pi[s + 1] - m_pi[s];
    const int parts = std::min(team.size(), ncol / sliceColumns);
    if (parts < 2)
        return supernode(s, Lx, x, w[0], minor);
    double* block = Lx + m_px[s];

    // Column c's updates and panel work grow with the rows below it.
    std::vector<int> edge(size_t(parts) + 1, ncol);
    edge[0] = 0;
    {
        const double whole = double(ncol) * (2.0 * nrow - ncol + 1) / 2.0;
        double sum = 0.0;
        int part = 1;
        for (int c = 0; c < ncol && part < parts; ++c) {
            sum += nrow - c;
            if (sum >= whole * part / parts)
                edge[size_t(part++)] = c + 1;
        }
    }
    team.run([&](int rank) {
        if (rank < parts) {
            scatter(s, block, x, edge[size_t(rank)], edge[size_t(rank) + 1]);
            gather(s, Lx, w[size_t(rank)], edge[size_t(rank)], edge[size_t(rank) + 1]);
        }
    });
    for (int k = 0; k < parts; ++k) {
        const int c0 = edge[size_t(k)], c1 = edge[size_t(k) + 1], wk = c1 - c0;
        double* panel = block + size_t(c0) * size_t(nrow);
        int info = 0;
        const char lowerPart = 'L';
        LAPACK_dpotrf(&lowerPart, &wk, panel + c0, &nrow, &info);
        if (info != 0) {
            *minor = m_super[s] + c0 + info - 1;
            return false;
        }
        if (nrow > c1)
            cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, CblasNonUnit, nrow - c1, wk, 1.0,
                        panel + c0, nrow, panel + c1, nrow);
        if (k + 1 == parts)
            break;
        team.run([&](int rank) {
            if (rank <= k || rank >= parts)
                return;
            const int j0 = edge[size_t(rank)], j1 = edge[size_t(rank) + 1], wj = j1 - j0;
            double* mine = block + size_t(j0) * size_t(nrow);
            cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, wj, wk, -1.0, panel + j0, nrow, 1.0, mine + j0,
                        nrow);
            if (nrow > j1)
                cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, nrow - j1, wj, wk, -1.0, panel + j1, nrow,
                            panel + j0, nrow, 1.0, mine + j1, nrow);
        });
    }
    return true;
}

// One thread: the supernodes in order. Several: the subtrees, heaviest
// first, each whole on whichever thread is free; then the supernodes above
// them in order, each with the whole team. The first failure stops every
// thread at its next subtree.
int TreeFactor::factor(cholmod_factor& L, const double* x, int threads) const
{
    double* Lx = static_cast<double*>(L.x);
    threads = std::max(1, threads);
    std::vector<Workspace>& w = m_space;
    while (int(w.size()) < threads) {
        w.emplace_back();
        w.back().map.resize(size_t(m_n));
        w.back().c.reset(new double[m_maxC]);
    }
    int minor = m_n;
    if (threads == 1) {
        for (int s = 0; s < m_nsuper; ++s)
            if (!supernode(s, Lx, x, w[0], &minor))
                break;
        L.minor = size_t(minor);
        return minor;
    }

    const Plan pl = plan(threads);
    std::unique_ptr<Team> made;
    try {
        made = std::make_unique<Team>(threads);
    } catch (const std::system_error&) {   // no threads to be had: on this one
        return factor(L, x, 1);
    }
    Team& team = *made;
    std::atomic<int> next{0};
    std::atomic<int> failed{m_n};
    team.run([&](int rank) {
        for (int t = next++; t < int(pl.first.size()) && failed.load() == m_n; t = next++) {
            int bad = m_n;
            for (int s = pl.first[size_t(t)]; s <= pl.last[size_t(t)]; ++s)
                if (!supernode(s, Lx, x, w[size_t(rank)], &bad)) {
                    lower(failed, bad);
                    break;
                }
        }
    });
    minor = failed.load();
    for (size_t k = 0; k < pl.top.size() && minor == m_n; ++k)
        wideSupernode(pl.top[k], Lx, x, team, w, &minor);
    L.minor = size_t(minor);
    return minor;
}
