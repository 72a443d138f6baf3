#include "seepheadmixing.h"

#include <algorithm>
#include <cmath>

void SeepHeadMixing::restart()
{
    m_dChange.clear();
    m_dSolution.clear();
    m_have = false;
}

// 1. The change f = solved - heads and its difference from the last one,
//    kept with the solutions' difference, depth at most.
// 2. gamma minimising |f - dF gamma| over the nodes that count (normal
//    equations, a column dropped from the oldest while they are singular).
// 3. Next heads: solved - dG gamma.
void SeepHeadMixing::mix(const std::vector<double>& heads, const std::vector<double>& solved,
                         const std::vector<double>& y, std::vector<double>& next)
{
    next = solved;
    const size_t n = solved.size();
    std::vector<double> f(n);
    std::vector<char> counts(n);
    for (size_t i = 0; i < n; ++i) {
        f[i] = solved[i] - heads[i];
        counts[i] = heads[i] > y[i] || solved[i] > y[i];
    }
    if (m_have) {
        std::vector<double> df(n), dg(n);
        for (size_t i = 0; i < n; ++i) {
            df[i] = f[i] - m_change[i];
            dg[i] = solved[i] - m_solution[i];
        }
        m_dChange.push_back(std::move(df));
        m_dSolution.push_back(std::move(dg));
        if (int(m_dChange.size()) > depth) {
            m_dChange.pop_front();
            m_dSolution.pop_front();
        }
    }
    m_change = f;
    m_solution = solved;
    m_have = true;

    // 2. Normal equations A gamma = b by Cholesky.
    while (!m_dChange.empty()) {
        const int m = int(m_dChange.size());
        std::vector<double> A(size_t(m) * m), b(m);
        for (int p = 0; p < m; ++p) {
            const std::vector<double>& u = m_dChange[size_t(p)];
            for (int q = 0; q <= p; ++q) {
                const std::vector<double>& v = m_dChange[size_t(q)];
                double sum = 0;
                for (size_t i = 0; i < n; ++i)
                    if (counts[i])
                        sum += u[i] * v[i];
                A[size_t(p) * m + q] = A[size_t(q) * m + p] = sum;
            }
            double sum = 0;
            for (size_t i = 0; i < n; ++i)
                if (counts[i])
                    sum += u[i] * f[i];
            b[p] = sum;
        }
        // Cholesky in place; a pivot below 1e-12 of its diagonal is a
        // column the others already span.
        bool singular = false;
        for (int j = 0; j < m && !singular; ++j) {
            double d = A[size_t(j) * m + j];
            for (int k = 0; k < j; ++k)
                d -= A[size_t(j) * m + k] * A[size_t(j) * m + k];
            if (!(d > 1e-12 * A[size_t(j) * m + j])) {
                singular = true;
                break;
            }
            A[size_t(j) * m + j] = std::sqrt(d);
            for (int i = j + 1; i < m; ++i) {
                double s = A[size_t(i) * m + j];
                for (int k = 0; k < j; ++k)
                    s -= A[size_t(i) * m + k] * A[size_t(j) * m + k];
                A[size_t(i) * m + j] = s / A[size_t(j) * m + j];
            }
        }
        if (singular) {
            m_dChange.pop_front();
            m_dSolution.pop_front();
            continue;
        }
        std::vector<double> gamma(b);
        for (int i = 0; i < m; ++i) {
            for (int k = 0; k < i; ++k)
                gamma[i] -= A[size_t(i) * m + k] * gamma[k];
            gamma[i] /= A[size_t(i) * m + i];
        }
        for (int i = m - 1; i >= 0; --i) {
            for (int k = i + 1; k < m; ++k)
                gamma[i] -= A[size_t(k) * m + i] * gamma[k];
            gamma[i] /= A[size_t(i) * m + i];
        }
        // 3. The combination.
        for (int p = 0; p < m; ++p) {
            const std::vector<double>& dg = m_dSolution[size_t(p)];
            for (size_t i = 0; i < n; ++i)
                next[i] -= gamma[p] * dg[i];
        }
        return;
    }
}
