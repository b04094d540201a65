#!/usr/bin/env bash
# Builds the threaded parts of the suite with ThreadSanitizer (gcc, RelWithDebInfo) into build-tsan/
# (TSAN_BUILD_DIR overrides) and runs the tests of threads, locks, workers, timers, the viewport and
# its render thread, the operations and tools, the command handlers, the script runner, the range
# records, the final framework's stitching threads, the faulting-in of large blocks beside their
# filling, the boundary loops', small-hole filling's and the decimation costs'
# shared passes over a large mesh and the X11 back-end (which starts its own
# Xvfb), then vuz_host in batch over a command script that imports, runs commands and exports,
# with [Application] MultiThread 1 and 0. Any report fails the run.
# Not part of CI (its build would double CI's time): run it before landing changes to threads or locks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${TSAN_BUILD_DIR:-$root/build-tsan}
jobs=${JOBS:-$(nproc)}
# As scripts/build.sh: shared between clones, and the objects over precompiled headers cached.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# -O2 as the plain build, debug line tables for the reports, NDEBUG left out as there.
CC=${CC:-gcc} CXX=${CXX:-g++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 \
  -DVUZ_SANITIZE_THREAD=ON -DVUZ_BUILD_BENCH=OFF "$@" >/dev/null

# Executables run whole through ctest (their labels), and those of which only the threaded
# suites run (executable, then a gtest filter).
ctest_labels='^(shell|commands|x11|platform)$'
partial=(
  "VUZ/tests_Misc_tests/foundation_tests:CriticalSection.*:EntityAccessLock.*:HaltUpdate.*:ThreadTree.*:CallBack.*:OutputTest.*:SharedWork.*:PrefaultBeside.*"
  "VUZ/tests_Containers_tests/string_tests:String.*"
  "VUZ/tests_Support_tests/services_tests:WorkerThread.*:Profiling.*"
  "VUZ/tests_Commands_GUI_Handlers_tests/scoped_entity_tests:TriangulationShapeView.*:ViewHandlers.*"
  "VUZ/tests_VUZ_Base_ArrayInternal_tests/vuz_array_internal_tests:RangeRecord.*"
  "ZerevaRovo/tests/zerevarovo_tests:FinalFramework*.*:FinalCase.*"
  "VUZ/tests_Entities_Triangulation_Extract_tests/triangulation_extract_tests:BoundaryLoops.*"
  "VUZ/tests_Entities_Triangulation_Modify_tests/triangulation_modify_tests:FillSmallHoles.*"
  "VUZ/tests_Entities_TriMesh_tests/trimesh_tests:TriMeshDecimationShape.RealMeshResultsAreTheRecordedOnes"
)
targets=(vuz_host window_tests shell_tests renderers_tests viewport_tests command_tests help_tests import_tests
  export_tests host_tests x11_tests foundation_tests string_tests services_tests scoped_entity_tests
  platform_gl_tests platform_net_tests platform_clipboard_tests platform_sys_tests platform_win_tests
  platform_registry_tests platform_mapi_tests platform_com_tests platform_zip_tests platform_ini_tests
  vuz_array_internal_tests zerevarovo_tests triangulation_extract_tests triangulation_modify_tests trimesh_tests)
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

# Mesa's own rasteriser threads are not ours: llvmpipe draws on the calling thread.
export LP_NUM_THREADS=0
# A report ends the process with 66, which fails the test or the run that made it. The lock-order
# inversion that SurfaceCache provokes on purpose is in no suite run here.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1:history_size=4}
faults="*DeathTest.*:*DeathTest/*:*FaultTest.*:*FaultTest/*"
status=0

cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 -L "$ctest_labels" -LE faults || status=1

for entry in "${partial[@]}"; do
  exe=${entry%%:*}
  filter=${entry#*:}
  echo "== $exe ($filter)"
  (cd "$(dirname "$build/$exe")" && "$build/$exe" --gtest_brief=1 "--gtest_filter=$filter-$faults") || status=1
done

# The host: import, Triangles commands in a loop, export, on the script thread against the render thread.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
z='\x00\x00\x00\x00' o='\x00\x00\x80\x3f'
facet() { printf "$z$z$z$1$2$3"'\x00\x00'; }
{
  head -c 80 /dev/zero
  printf '\x04\x00\x00\x00'
  facet "$z$z$z" "$z$o$z" "$o$z$z"
  facet "$z$z$z" "$o$z$z" "$z$z$o"
  facet "$z$z$z" "$z$z$o" "$z$o$z"
  facet "$o$z$z" "$z$o$z" "$z$z$o"
} >"$work/part.stl"
{
  echo "SetSleepInterval 0"
  echo "FileImport \"$work/part.stl\""
  echo "EditSelectAllEntities"
  for _ in 1 2 3 4 5 6 7 8; do
    echo "TrianglesAnalyseComputeArea"
    echo "TrianglesAnalyseComputeVolume"
    echo "TrianglesModifySwitchNormals"
    echo "TrianglesModifyUnifyNormals"
    echo "ReDraw"
  done
  echo "FileExportAll \"$work/out.vuv\""
} >"$work/run.csf"
for multi in 1 0; do
  echo "== vuz_host --headless --batch, MultiThread $multi"
  rm -rf "$work/home" "$work/out.vuv"
  mkdir -p "$work/home" "$work/config" "$work/state" "$work/runtime" "$work/dump"
  chmod 700 "$work/runtime"
  printf '[Application]\nMultiThread=%s\n' "$multi" >"$work/home/halvo.ini"
  if ! (cd "$work" && VUZ_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
        XDG_RUNTIME_DIR="$work/runtime" VUZ_DUMP_ROOT="$work/dump" \
        "$build/outside/host/vuz_host" --headless --batch "$work/run.csf"); then
    echo "tsan: vuz_host failed (MultiThread $multi)"
    status=1
  elif [ ! -s "$work/out.vuv" ]; then
    echo "tsan: vuz_host wrote no export (MultiThread $multi)"
    status=1
  fi
done

[ "$status" = 0 ] && echo "tsan: no reports"
exit "$status"
