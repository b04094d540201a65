#!/usr/bin/env bash
# Runs the scanner diagnostics wizard end to end on the controller simulator. It sets the
# simulator up in a folder of its own (the program folder with the sample settings and move
# file, the sample controller installation, a registry that names it, run and data folders) and
# runs MobrelDiags --headless /dezida there, which prints each test as it starts, each result,
# the verdict and where the log, the results and the data pack went. Its exit code is the
# program's (MobrelDiags --help lists them).
#
#   scripts/diagnostics.sh [--no-build] [FOLDER] [-- MORE ARGUMENTS FOR MobrelDiags]
#
# FOLDER (out/diagnostics by default) must be new, empty or an earlier run of this script, which
# it makes afresh. Without --no-build the two programs are built first when out of date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }

build_first=yes
folder=
extra=()
while [ "$#" -gt 0 ]; do
    case "$1" in
    -h | --help) usage; exit 0 ;;
    --no-build) build_first=no ;;
    --) shift; extra=("$@"); break ;;
    -*) echo "diagnostics: unknown option $1" >&2; usage >&2; exit 2 ;;
    *)
        if [ -n "$folder" ]; then
            echo "diagnostics: one folder only" >&2
            exit 2
        fi
        folder=$1
        ;;
    esac
    shift
done
folder=${folder:-$root/out/diagnostics}

# The set-up empties the folder: never one that holds something else.
marker=.mobreldiags-simulator
if [ -e "$folder" ] && [ ! -e "$folder/$marker" ] && [ -n "$(ls -A "$folder" 2>/dev/null)" ]; then
    echo "diagnostics: $folder is not empty and holds no earlier simulator run; name a new or empty folder" >&2
    exit 2
fi

diags="$build/MobrelDiags/MobrelDiags"
setup="$build/MobrelDiags/mobreldiags_end_to_end_run"
if [ "$build_first" = yes ]; then
    if [ -x "$diags" ] && [ -x "$setup" ]; then
        cmake --build "$build" --target MobrelDiags mobreldiags_end_to_end_run >/dev/null
    else
        "$root/scripts/install-deps.sh"
        "$root/scripts/build.sh"
    fi
fi

# A folder that cannot take the set-up (read-only, below a file) is said in words before anything runs.
if ! mkdir -p "$folder" 2>/dev/null || [ ! -w "$folder" ]; then
    echo "diagnostics: cannot write to $folder" >&2
    exit 1
fi
folder=$(cd "$folder" && pwd -P)
export XDG_RUNTIME_DIR="$folder/run" XDG_DATA_HOME="$folder/data" VUZ_REGISTRY_ROOT="$folder/registry"
export MOBRELDIAGS_HOME="$folder/program"
# It says itself what it cannot write.
"$setup" setup "$folder" "$root/MobrelDiags/samples" || exit 1
touch "$folder/$marker"
echo "Controller simulator set up in $folder"
cd "$folder"
exec "$diags" --headless /dezida ${extra[@]+"${extra[@]}"}
