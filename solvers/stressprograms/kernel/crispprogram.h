#pragma once
// The three stress programs, started without arguments on the fixed base
// path of the exchange files:
//   sm1  reads and checks the geometry file;
//   sm2  reads and checks the analysis file and whether every element,
//        material and condition in it can be computed;
//   sm3  runs the analysis and writes the listing.
// Each first deletes the listing of an earlier run, prints its progress,
// and on a refusal one line beginning "*** ERROR" that names what is
// missing or cannot be computed, then ends with a non-zero code; only a
// whole analysis by sm3 leaves a listing.
#include "gvcrispprograms_export.h"

namespace crisp {

enum class Program { Geometry = 1, Analysis = 2, Solve = 3 };

// The program's whole run; its exit code (0 done, 1 refused, 2 the listing
// could not be deleted or written).
GVCRISPPROGRAMS_EXPORT int runProgram(Program which);

} // namespace crisp
