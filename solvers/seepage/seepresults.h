#pragma once
// What the seepage and Laplace solvers write into a state alike. Internal
// to the library.
class femState;
class femStates;

// Gives the set the standard seepage variables when it holds fewer.
void seepEnsureVariables(femStates* states);

// Gradients, velocities and their sizes at the four points of a four-node
// element from its node heads; conductivities kx, ky in m/s.
void seepEleResults(femState* state, int ele, const double* xy, const double* heads, double kx, double ky);

// The six flow notes the reports read by position: inflow, outflow, both
// bare, the largest head, and the flow per second and per day.
void seepFlowNotes(femState* state, double inflow, double outflow, double hMax);
