#pragma once
// Self-test of the numerical platform: fits a natural cubic spline to
// samples of a sine curve, evaluates it and its second derivative at 40
// random sites, checks the results against the spline's own pieces and
// prints a protocol to standard output.
#include "gvdatafitting_export.h"

class GVDATAFITTING_EXPORT GvDataFitting
{
public:
    GvDataFitting() {}
    GvDataFitting& operator=(const GvDataFitting&) { return *this; }

    // Full run with protocol on 9 breakpoints. Returns 0 when the check
    // passes, 1 when it fails; a platform error ends the process with exit
    // status 1.
    int main_example();
    // The same fit on 6 breakpoints without status checks; prints the
    // breakpoint table only and returns 0.
    int test();
};
