#!/usr/bin/env bash
# Installs, builds and runs the host program of the modelling application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"${BUILD_DIR:-$root/build}/outside/host/vuz_host" "$@"
