#pragma once
// Mixing of the free-surface iteration's heads (Anderson's method): the next
// heads are the combination of the last few solutions whose changes cancel
// best, in place of the last solution alone.
//
// Where water falls onto a drain at a gradient of one its pressure heads
// lie within millimetres of zero over many elements, and a millimetre of
// head there turns whole cells wet or dry. Taken as they come, the
// solutions overshoot and the heads circle round the surface they should
// settle on; the combination finds where the changes of the last solutions
// cancel instead, as the solve of a linear map would.
//
// Internal to the library.
#include <deque>
#include <vector>

class SeepHeadMixing
{
public:
    // Solutions combined at most.
    static constexpr int depth = 5;

    // Forgets the solutions so far: the next mix() takes its solution as it
    // stands. For a map that changed (other heads held).
    void restart();

    // heads: the heads a solve started from; solved: its solution; next:
    // the mix of it and the solutions before (solved itself when there are
    // none). Only nodes whose head is above the node (y) in one of the two
    // count in the fit: below their nodes the heads carry nothing but the
    // iteration's history.
    void mix(const std::vector<double>& heads, const std::vector<double>& solved, const std::vector<double>& y,
             std::vector<double>& next);

private:
    std::deque<std::vector<double>> m_dChange;     // differences of successive changes
    std::deque<std::vector<double>> m_dSolution;   // differences of successive solutions
    std::vector<double> m_change, m_solution;      // the last ones
    bool m_have = false;
};
