# Shared by run.sh, test.sh and sanitize.sh: build folder, cache settings,
# configure+build. TERRAVEX_JOBS sets the parallel jobs (default: all cores).
GV_BUILD_DIR=${TERRAVEX_BUILD_DIR:-build}
GV_JOBS=${TERRAVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Let the compiler cache hit across clones and precompiled headers.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

# gv_configure_and_build [cmake options...]: the options apply when the
# build folder is first configured.
gv_configure_and_build() {
  if [ ! -f "$GV_BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$GV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  cmake --build "$GV_BUILD_DIR" -j "$GV_JOBS"
}
