#!/usr/bin/env bash
# The ctest test fuzz_clang_link: a fuzz target built with clang, so that a link break of the clang
# build (scripts/fuzz.sh) shows in the suite's own run, without building the library a second time.
# 1. The mesh target, compiled by clang, links against the library the suite built and starts.
# 2. The library's exported pool instantiations, compiled by clang as library code beside a source
#    that meets a pool before its iterator (a friend names the iterator first), stay exported:
#    every symbol the target takes from those objects is in the dynamic table of their library.
# Exit 77 (skipped) without clang or its fuzzer runtime (an empty compiler: skipped too).
#   clang_link.sh <clang++ or empty> <source root> <work folder> <library>
set -euo pipefail
cxx=$1 root=$2 work=$3 lib=$4
if [ -z "$cxx" ] || ! command -v "$cxx" >/dev/null 2>&1; then
  echo "clang_link: no clang (or a sanitized build), skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >runtime.cpp
if ! "$cxx" -fsanitize=fuzzer runtime.cpp -o runtime >/dev/null 2>&1; then
  echo "clang_link: no libFuzzer runtime for $cxx, skipped"
  exit 77
fi
# The suite's flags that decide what a translation unit emits; -O0 keeps every instantiation.
flags=(-std=c++20 -O0 -fvisibility=hidden -ffp-contract=off -fno-fast-math -w -I"$root" -isystem /usr/include/uuid)

"$cxx" "${flags[@]}" -fsanitize=fuzzer -c "$root/fuzz/mesh_fuzz.cpp" -o mesh_fuzz.o
"$cxx" -fsanitize=fuzzer mesh_fuzz.o "$lib" -Wl,-rpath,"$(dirname "$lib")" -o mesh_fuzz
mkdir -p corpus
./mesh_fuzz -runs=0 corpus >run.log 2>&1 || { cat run.log; exit 1; }

library=(-fPIC -DVUZ_BUILDING_LIBRARY -DVUZ_EXPORTS)
"$cxx" "${flags[@]}" "${library[@]}" -c "$root/VUZ/Entities/TriMesh/VUZ_MeshElements.cpp" -o elements.o
"$cxx" "${flags[@]}" "${library[@]}" -c "$root/fuzz/clang_link_probe.cpp" -o probe.o
"$cxx" -shared elements.o probe.o -o libpieces.so
nm -u mesh_fuzz.o | awk '{print $2}' | sort -u >needed
nm --defined-only elements.o probe.o | awk 'NF == 3 {print $3}' | sort -u >defined
nm -D --defined-only libpieces.so | awk '{print $3}' | sort -u >exported
comm -12 needed defined | comm -23 - exported >hidden
if [ -s hidden ]; then
  echo "clang_link: the clang-built library hides what the target needs:"
  c++filt <hidden
  exit 1
fi
echo "clang_link: $(comm -12 needed defined | wc -l) symbols the target takes from the pools' objects are exported"
