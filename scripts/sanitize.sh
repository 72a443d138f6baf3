#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own and runs every test program there; exits non-zero on any
# failure or sanitizer report. The build takes about twice as long as the
# normal one and the tests several times as long, so CI runs ./test.sh only.
#   TERRAVEX_SANITIZE_DIR  the build folder (default build-asan)
#   TERRAVEX_JOBS          parallel jobs of the build and of ctest (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
GV_BUILD_DIR=${TERRAVEX_SANITIZE_DIR:-build-asan}
bash scripts/install-deps.sh

# A debug build (assertions on) at -O1: the instrumented tests run in
# reasonable time and the reports keep their lines.
start=$SECONDS
gv_configure_and_build -DCMAKE_BUILD_TYPE=Debug -DGV_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
built=$((SECONDS - start))

supp="$PWD/scripts/sanitizer"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen OPENBLAS_NUM_THREADS=1
# The instrumented damaged-drawing pass runs about four minutes alone: the
# test library's five-minute watch on one function would cut it short on a
# busy machine. ctest's own limit (30 minutes a program) stays the bound, and
# a crash reports through the sanitizer instead of a debugger attaching to
# the instrumented process (which hung there).
export QTEST_FUNCTION_TIMEOUT=1800000 QTEST_DISABLE_STACK_DUMP=1
start=$SECONDS
status=0
(cd "$GV_BUILD_DIR" && ctest --output-on-failure --no-tests=error -j "$GV_JOBS") || status=$?
echo "sanitizers: build ${built} s, tests $((SECONDS - start)) s"
exit $status
