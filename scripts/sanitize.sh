#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (ASAN_BUILD_DIR overrides) and runs every test except those that fault on purpose (label "faults").
# Any finding fails the test that made it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${ASAN_BUILD_DIR:-$root/build-asan}
jobs=${JOBS:-$(nproc)}
# ccache caches the objects built over precompiled headers only with this sloppiness (scripts/build.sh).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUZ_SANITIZE=ON -DVUZ_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
# Mesa's software renderer keeps driver allocations for the life of the process; ours are checked.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Mesa's own rasteriser threads are not ours: llvmpipe draws on the calling thread. With its
# threads alive at exit, LeakSanitizer's tracer can fault on them (seen with 14 usable processors).
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 -LE faults
