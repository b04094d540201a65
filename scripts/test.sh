#!/usr/bin/env bash
# Installs, builds and runs every test, the replay of every fuzz target's seeds and stored findings
# among them (label "fuzz"). FUZZ_SMOKE_SECONDS=N (by hand) adds a libFuzzer run of N seconds per
# target over a sanitized build (scripts/fuzz.sh), where clang has the libFuzzer runtime.
# The build must print no warning: their count in its output fails the run. The whole tree is held
# to .clang-format (scripts/format-check.sh) once the switch below is on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
"$root/scripts/install-deps.sh"

format_check=off # on once the tree has been formatted as a whole
if [ "${FORMAT_CHECK:-$format_check}" = on ]; then
    "$root/scripts/format-check.sh"
fi

build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
"$root/scripts/build.sh" 2>&1 | tee "$build_log"
warnings=$(grep -c 'warning:' "$build_log" || true)
if [ "$warnings" != 0 ]; then
    grep 'warning:' "$build_log" | sort -u >&2
    echo "test: the build printed $warnings warning(s), above; it must print none" >&2
    exit 1
fi

cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300

smoke=${FUZZ_SMOKE_SECONDS:-0}
if [ "$smoke" != 0 ]; then
  if ! command -v clang++ >/dev/null; then
    echo "test: no clang++; fuzz smoke run left out"
    exit 0
  fi
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  if clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    rm -rf "$probe"
    "$root/scripts/fuzz.sh" "$smoke"
  else
    rm -rf "$probe"
    echo "test: clang has no libFuzzer runtime; fuzz smoke run left out"
  fi
fi
