#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build-env.sh
bash scripts/install-deps.sh
gv_configure_and_build
cd "$GV_BUILD_DIR"
QT_QPA_PLATFORM=offscreen OPENBLAS_NUM_THREADS=1 \
  ctest --output-on-failure --no-tests=error -j "$GV_JOBS"
