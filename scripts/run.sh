#!/usr/bin/env bash
# Installs, builds and runs the host program of the modelling application.
#
# Without arguments it runs the sample job examples/scan_job.csf on the sample scan (written into
# out/ when missing, by the project's own generator): headless with --batch when no display is
# set, printing the command window and then the files the job wrote into out/; in the window
# when DISPLAY is set, which then stays open. Arguments go to vuz_host as they are, e.g.
#   scripts/run.sh --batch my_scan.stl examples/scan_job.csf
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
host="$build/outside/host/vuz_host"
if [ "$#" -gt 0 ]; then
    exec "$host" "$@"
fi

out="$root/out"
scan="$out/sample_die.stl"
mkdir -p "$out"
[ -f "$scan" ] || "$build/examples/make_sample_scan" "$scan"
job=("$scan" "$root/examples/scan_job.csf")
if [ -n "${DISPLAY:-}" ]; then
    exec "$host" --echo "${job[@]}"
fi

stamp="$out/.run-started"
touch "$stamp"
status=0
"$host" --headless --batch "${job[@]}" || status=$?
written=$(find "$out" -maxdepth 1 -type f -newer "$stamp" ! -name '.*' | sort | tr '\n' ' ')
rm -f "$stamp"
echo "Files written: ${written:-none}"
exit "$status"
