#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang over a sanitized library into build-fuzz/
# (FUZZ_BUILD_DIR overrides) and runs each for the given seconds (default 60), seeded by its seed
# program. Findings are kept in build-fuzz/fuzz-artifacts/; the run fails when any target fails or
# does not build, and its last line counts the targets that ran and those that broke a promise.
# FUZZ_TARGETS="a b" limits the run to the named targets (without the _fuzz ending); FUZZ_SKIP="a b"
# leaves the named ones out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVUZ_BUILD_FUZZ=ON -DVUZ_BUILD_TESTS=OFF -DVUZ_BUILD_BENCH=OFF >/dev/null
# -k 0: a target that does not build is reported below and the others still run.
cmake --build "$build" --parallel "$jobs" --target fuzz_all -- -k 0 || true

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
failed=()
unbuilt=()
summary=()
ran=0
# Built: bringing the target up to date succeeds (a no-op after the build above, a failure again for
# one that did not build). A dry run cannot tell: it always sees the globs' re-check as work to do.
built() { cmake --build "$build" --target "$1" >/dev/null 2>&1; }
for src in "$root"/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  exe=$build/fuzz/${name}_fuzz
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  if [ -n "${FUZZ_SKIP:-}" ] && [[ " $FUZZ_SKIP " == *" $name "* ]]; then
    echo "fuzz: $name left out (FUZZ_SKIP)"
    continue
  fi
  seeds=$build/fuzz/${name}_seeds
  if ! built "${name}_fuzz" || { [ -f "$root/fuzz/${name}_seeds.cpp" ] && ! built "${name}_seeds"; }; then
    unbuilt+=("$name")
    summary+=("$name: NOT BUILT")
    continue
  fi
  ran=$((ran + 1))
  corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  if [ -x "$seeds" ] && ! "$seeds" "$corpus"; then
    failed+=("$name")
    summary+=("$name: FAILED (its seed program)")
    continue
  fi
  log=$build/fuzz-$name.log
  echo "fuzz: $name for ${seconds} s"
  # Inputs stay small, so any single allocation of 64 MB is out of proportion.
  if "$exe" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/${name}-" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    summary+=("$name: ${runs:-?} runs, ${rate:-?} exec/s")
  else
    failed+=("$name")
    summary+=("$name: FAILED (see $log)")
    tail -40 "$log"
  fi
done
printf 'fuzz: %s\n' "${summary[@]}"
[ ${#unbuilt[@]} -eq 0 ] || echo "fuzz: not built: ${unbuilt[*]}"
[ ${#failed[@]} -eq 0 ] || echo "fuzz: findings in ${failed[*]}"
echo "fuzz: $ran targets ran, ${#failed[@]} broke a promise, ${#unbuilt[@]} did not build"
[ ${#failed[@]} -eq 0 ] && [ ${#unbuilt[@]} -eq 0 ]
