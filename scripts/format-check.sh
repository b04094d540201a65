#!/usr/bin/env bash
# Checks the lines changed since BASE (default: where this branch left main) against .clang-format,
# committed or not; prints the reformatting they need and fails if any. Lines not changed are never
# looked at: the tree is not reformatted wholesale. FIX=1 applies the reformatting to those lines.
#   scripts/format-check.sh [BASE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$root"
base=${1:-$(git merge-base HEAD main 2>/dev/null || echo HEAD)}
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
    echo "format-check: '$base' is not a commit of this repository" >&2
    exit 2
fi
# The newest clang-format there is; git clang-format is its front end for changed lines.
binary=
for candidate in clang-format clang-format-19 clang-format-18 clang-format-17 clang-format-16 clang-format-15 clang-format-14; do
    if command -v "$candidate" >/dev/null; then
        binary=$(command -v "$candidate")
        break
    fi
done
front=$(command -v git-clang-format || true)
if [ -z "$binary" ] || [ -z "$front" ]; then
    echo "format-check: clang-format and git-clang-format are needed (apt-get install clang-format)" >&2
    exit 2
fi
extensions=c,cc,cpp,cxx,h,hh,hpp,inl,inc
if [ "${FIX:-0}" = 1 ]; then
    "$front" --binary "$binary" --extensions "$extensions" --force "$base" || true
    exit 0
fi
diff=$("$front" --binary "$binary" --extensions "$extensions" --diff "$base" 2>&1 || true)
case "$diff" in
    "" | "no modified files to format" | "clang-format did not modify any files")
        echo "format-check: the lines changed since ${base:0:12} keep the style"
        exit 0
        ;;
esac
printf '%s\n' "$diff"
echo "format-check: the lines above, changed since ${base:0:12}, differ from .clang-format (FIX=1 $0 to apply)" >&2
exit 1
