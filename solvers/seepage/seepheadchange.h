#pragma once
// How far the heads of a free-surface iterate moved from the previous ones.
// Internal to the library.

// The heads of n nodes before and after, each clipped below at its node's
// elevation y (a dry head carries only the iteration's history): the root
// mean square of the differences over the nodes, as a share of span (the
// span of the model's levels, m). A mean, so that a mesh of four times the
// nodes moving alike gives the same figure.
double seepHeadChange(const double* before, const double* after, const double* y, int n, double span);
