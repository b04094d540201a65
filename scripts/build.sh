#!/usr/bin/env bash
# Configures and builds the suite into build/ (BUILD_DIR overrides).
set -euo pipefail
# Real paths: a checkout or build folder reached through a symbolic link must give the compile
# commands and the cache keys of its real place, or every call through the link rebuilds.
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${BUILD_DIR:-$root/build}
mkdir -p "$build"
build=$(cd "$build" && pwd -P)
# ccache shares objects between clones of one commit: paths below the checkout are hashed (and
# handed to the compiler) relative to the build folder, and the working folder is not hashed, so a
# second clone in another folder finds what the first compiled. The time stamps that sources
# take from __TIMESTAMP__ are those of the checkout, not of the code, so they do not split the cache.
# Objects built over a precompiled header (cmake/SuitePch.cmake) are cached only with the sloppiness
# ccache asks for there: pch_defines, and the header's times, as it is made in the same build.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# BUILD_TARGETS="a b" brings only those targets of a configured build up to date, without
# configuring again (scripts/run.sh: on a built tree ninja has nothing to do).
if [ -n "${BUILD_TARGETS:-}" ] && [ -f "$build/build.ninja" ]; then
    # shellcheck disable=SC2086
    exec cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target $BUILD_TARGETS
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
