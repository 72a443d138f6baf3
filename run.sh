#!/usr/bin/env bash
# Installs what is missing, builds everything, starts the server program on
# this computer when none answers, and opens the main program on the sample
# earth dam. Without a display it says so and walks the program through the
# sample on a virtual display instead (mesh, seepage, contours, slope
# search, stress run, reports, pictures), printing where the results are.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/build-env.sh
bash scripts/install-deps.sh
gv_configure_and_build

bin="$GV_BUILD_DIR/bin"
sample="$GV_BUILD_DIR/examples/earth_dam.gv8"
port=7017

server_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT

# The server on loopback, unless one answers already; ended with this script.
start_server() {
  if server_answers; then
    echo "A server answers on 127.0.0.1:$port: using it."
    return
  fi
  "$@" "$bin/Terravex_Server" >"$GV_BUILD_DIR/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 50); do
    server_answers && { echo "Server started on 127.0.0.1:$port (log: $GV_BUILD_DIR/server.log)."; return; }
    sleep 0.2
  done
  echo "The server program did not answer on 127.0.0.1:$port; meshing will not work (log: $GV_BUILD_DIR/server.log)."
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  start_server
  "$bin/Terravex" "$(realpath "$sample")" "$@"
  exit $?
fi

echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
echo "Walking the main program through the sample model instead, without a user."
out="$GV_BUILD_DIR/tour"
rm -rf "$out"
mkdir -p "$out/settings" "$out/scratch"
cp "$sample" "$out/earth_dam.gv8"
# Settings of its own, begun from the installed template (server on this computer).
export TERRAVEX_DATA_DIR="$PWD/$out/settings" TERRAVEX_TEMP_DIR="$PWD/$out/scratch"
if command -v xvfb-run >/dev/null; then
  echo "The program runs on a virtual display (xvfb-run)."
  start_server env QT_QPA_PLATFORM=offscreen
  rc=0
  xvfb-run -a -s "-screen 0 1600x1000x24" "$bin/Terravex_Tour" "$out/earth_dam.gv8" "$out" || rc=$?
else
  echo "xvfb-run is missing: the program runs on Qt's offscreen platform."
  export QT_QPA_PLATFORM=offscreen
  start_server
  rc=0
  "$bin/Terravex_Tour" "$out/earth_dam.gv8" "$out" || rc=$?
fi
echo "Model, reports and pictures: $out (reports in $out/earth_dam/)."

echo "Walking the water-network program through the sample river network."
wn_out="$GV_BUILD_DIR/waternet_walk"
rm -rf "$wn_out"
mkdir -p "$wn_out/settings" "$wn_out/scratch"
wn_rc=0
TERRAVEX_DATA_DIR="$PWD/$wn_out/settings" TERRAVEX_TEMP_DIR="$PWD/$wn_out/scratch" QT_QPA_PLATFORM=offscreen \
  "$bin/Terravex_WaterNet" --walk "$GV_BUILD_DIR/examples/river_network.wnet" "$wn_out" \
  2>"$wn_out/solver.log" || wn_rc=$?
echo "Network, results and picture: $wn_out (the solver's lines in $wn_out/solver.log)."
[ "$rc" -ne 0 ] && exit $rc
exit $wn_rc
