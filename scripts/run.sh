#!/usr/bin/env bash
# Runs the host program of the modelling application, vuz_host. Without a build it installs the
# packages the build needs and builds the suite; on a configured build it brings vuz_host and the
# sample scan's writer up to date, which on a built tree is nothing to do, so a second run starts
# at once.
#
# Without arguments it runs the sample job examples/scan_job.csf on the sample scan (written into
# out/ when missing, by the project's own generator): headless with --batch when no display is
# set, printing the command window and then the files the job wrote into out/; in the window
# when DISPLAY is set, which then stays open (a DISPLAY that cannot be opened is said in one line,
# and the job runs headless). Arguments go to vuz_host as they are, e.g.
#   scripts/run.sh --headless --batch my_scan.stl examples/scan_job.csf
# --help prints this text and vuz_host's options, without building.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build="${BUILD_DIR:-$root/build}"
host="$build/outside/host/vuz_host"
sample="$build/examples/make_sample_scan"

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
    cat <<'EOF'
usage: scripts/run.sh [vuz_host arguments]

Without arguments: the sample job examples/scan_job.csf on the sample scan out/sample_die.stl,
headless (in the window when DISPLAY is set); its files go to out/. With arguments: vuz_host
with them, e.g. scripts/run.sh --headless --batch my_scan.stl examples/scan_job.csf
The suite is built first only when the build is missing or out of date.

EOF
    if [ -x "$host" ]; then
        exec "$host" --help
    fi
    echo "vuz_host's own options: $host --help (once built)"
    exit 0
fi

if [ -f "$build/build.ninja" ]; then
    # The two programs a run needs; the lines of a build that had nothing to do are not shown.
    BUILD_TARGETS="vuz_host make_sample_scan" "$root/scripts/build.sh" |
        awk '!/Re-checking globbed directories|^ninja: no work to do\.$/'
else
    "$root/scripts/install-deps.sh"
    "$root/scripts/build.sh"
fi

if [ "$#" -gt 0 ]; then
    exec "$host" "$@"
fi

out="$root/out"
scan="$out/sample_die.stl"
mkdir -p "$out"
[ -f "$scan" ] || "$sample" "$scan"
job=("$scan" "$root/examples/scan_job.csf")
if [ -n "${DISPLAY:-}" ]; then
    # The window, when the display opens; otherwise (exit 2, said in one line) the headless run.
    status=0
    "$host" --x11 --echo "${job[@]}" || status=$?
    [ "$status" -eq 2 ] || exit "$status"
fi

stamp="$out/.run-started"
touch "$stamp"
status=0
"$host" --headless --batch "${job[@]}" || status=$?
written=$(find "$out" -maxdepth 1 -type f -newer "$stamp" ! -name '.*' | sort | tr '\n' ' ')
rm -f "$stamp"
echo "Files written: ${written:-none}"
exit "$status"
