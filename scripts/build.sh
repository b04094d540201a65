#!/usr/bin/env bash
# Configures and builds the suite into build/ (BUILD_DIR overrides).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# ccache shares objects between clones of one commit: paths below the checkout are hashed (and
# handed to the compiler) relative to the build folder, and the working folder is not hashed, so a
# second clone in another folder finds what the first compiled. The time stamps that sources
# take from __TIMESTAMP__ are those of the checkout, not of the code, so they do not split the cache.
# Objects built over a precompiled header (cmake/SuitePch.cmake) are cached only with the sloppiness
# ccache asks for there: pch_defines, and the header's times, as it is made in the same build.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
