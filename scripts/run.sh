#!/usr/bin/env bash
# Installs, builds and runs the host program of the modelling application. Without arguments it
# runs headless and ends once the application is idle; arguments go to the host as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
host="${BUILD_DIR:-$root/build}/outside/host/vuz_host"
if [ "$#" -eq 0 ]; then
    set -- --headless --batch
fi
"$host" "$@"
