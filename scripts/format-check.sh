#!/usr/bin/env bash
# Checks the C and C++ files git tracks against .clang-format, with clang-format 14 and no other
# (another version formats the same style differently); prints each file that differs and fails
# if any. FIX=1 reformats them instead.
#   scripts/format-check.sh            the whole tree
#   scripts/format-check.sh --changed [BASE]
#                                      only the lines changed since BASE (default: where this branch
#                                      left main), committed or not: what a change must keep
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$root"

wanted=14
binary=$(command -v "clang-format-$wanted" || true)
if [ -z "$binary" ]; then
    echo "format-check: clang-format-$wanted is needed and not installed (apt-get install clang-format-$wanted); no other version is used" >&2
    exit 2
fi
version=$("$binary" --version)
case "$version" in
    *"clang-format version $wanted."*) ;;
    *)
        echo "format-check: $binary says '$version', not version $wanted" >&2
        exit 2
        ;;
esac
extensions=c,cc,cpp,cxx,h,hh,hpp,inl,inc

if [ "${1:-}" = --changed ]; then
    base=${2:-$(git merge-base HEAD main 2>/dev/null || echo HEAD)}
    if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
        echo "format-check: '$base' is not a commit of this repository" >&2
        exit 2
    fi
    front=$(command -v "git-clang-format-$wanted" || true)
    if [ -z "$front" ]; then
        echo "format-check: git-clang-format-$wanted is needed (apt-get install clang-format-$wanted)" >&2
        exit 2
    fi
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
    echo "format-check: the lines above, changed since ${base:0:12}, differ from .clang-format (FIX=1 $0 --changed to apply)" >&2
    exit 1
fi
if [ $# -ne 0 ]; then
    echo "format-check: usage: $0 [--changed [BASE]]" >&2
    exit 2
fi

# The tracked sources as they are in the working tree.
files=$(mktemp)
trap 'rm -f "$files"' EXIT
patterns=()
for e in ${extensions//,/ }; do
    patterns+=("*.$e")
done
git ls-files -z -- "${patterns[@]}" >"$files"
count=$(tr -cd '\0' <"$files" | wc -c)
jobs=${JOBS:-$(nproc)}
# The files clang-format would change, one a line; a file it cannot read is named as well.
differing() {
    xargs -0 -r -n 20 -P "$jobs" sh -c 'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || printf "%s\n" "$f"; done' "$binary" <"$1" | sort
}
if [ "${FIX:-0}" = 1 ]; then
    # Some layouts settle only on a second pass (a list that is first packed, then put in columns).
    for pass in 1 2 3; do
        xargs -0 -r -n 50 -P "$jobs" "$binary" -i <"$files"
        left=$(differing "$files")
        [ -z "$left" ] && break
        printf '%s\n' "$left" | tr '\n' '\0' >"$files"
    done
    if [ -n "$left" ]; then
        printf '%s\n' "$left"
        echo "format-check: the files above do not settle after $pass passes" >&2
        exit 1
    fi
    echo "format-check: $count files formatted"
    exit 0
fi
differ=$(differing "$files")
if [ -z "$differ" ]; then
    echo "format-check: all $count files keep .clang-format"
    exit 0
fi
printf '%s\n' "$differ"
echo "format-check: the $(printf '%s\n' "$differ" | wc -l) files above of $count differ from .clang-format (FIX=1 $0 to apply)" >&2
exit 1
