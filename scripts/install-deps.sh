#!/usr/bin/env bash
# Installs the Debian packages the suite needs; does nothing when all are present.
# clang, its libFuzzer and sanitizer runtimes and llvm-symbolizer serve scripts/fuzz.sh;
# clang-format-14, the one version scripts/format-check.sh formats with.
# The X11 back-end builds on Xlib, XTest and GLX; its tests run under Xvfb with openbox and
# drive it with wmctrl, xdotool, xclip, xprop, xwininfo and xwd (ImageMagick converts shots).
# nanoflann and assimp serve side-by-side benchmarks only; nothing else links them. The peers of the
# surfacing and small-hole benchmarks, CGAL (libcgal-dev), and of the half-edge benchmark, OpenMesh
# (libopenmesh-dev), are left to a by-hand install: their heavy templates would cost a cold CI build minutes.
# assimp-testmodels, openscad and python3 make the sweep's corpus of real meshes (testing/meshes/tools).
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg-dev libtiff-dev
  libssl-dev
  locales
  clang libclang-rt-14-dev llvm-14 clang-format-14
  libegl-dev libgl-dev libglu1-mesa-dev libosmesa6-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libfontconfig-dev fonts-dejavu-core uuid-dev libcurl4-openssl-dev
  libzip-dev libpugixml-dev
  libnanoflann-dev libassimp-dev assimp-testmodels openscad python3
  libx11-dev libxtst-dev libglx-dev xvfb openbox wmctrl x11-utils x11-apps imagemagick xdotool xclip
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
