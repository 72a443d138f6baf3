#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the main program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build-env.sh
bash scripts/install-deps.sh
gv_configure_and_build
program="$GV_BUILD_DIR/bin/Terravex"
if [ -x "$program" ]; then
  exec "$program" "$@"
fi
echo "Built the libraries; the main program Terravex is not part of this build yet."
echo "The server program: $GV_BUILD_DIR/bin/Terravex_Server"
