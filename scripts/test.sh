#!/usr/bin/env bash
# Installs, builds and runs every test; then, where clang has the libFuzzer runtime, a short
# smoke run of every fuzz target (FUZZ_SMOKE_SECONDS each, default 10; 0 leaves it out).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300

smoke=${FUZZ_SMOKE_SECONDS:-10}
if [ "$smoke" != 0 ] && command -v clang++ >/dev/null; then
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  if clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    "$root/scripts/fuzz.sh" "$smoke"
  else
    echo "test: clang has no libFuzzer runtime; fuzz smoke run left out"
  fi
  rm -rf "$probe"
fi
