#!/usr/bin/env bash
# Runs the sweep over the whole corpus (testing/meshes/corpus.tsv, the meshes CI leaves out too)
# and prints its table: a line per command and mesh that is not ok (refused with its words, or
# WRONG with its figure), then the counts of ok, refused and WRONG per command.
#
#   scripts/sweep.sh [--ci] [--jobs N] [--rows TEXT] [--meshes TEXT]
#
# The corpus is made once into $BUILD_DIR/testing/sweep/corpus-all (a few minutes); the table is
# kept in $BUILD_DIR/testing/sweep/sweep-table.tsv. Exit code 1 when a cell is WRONG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=2 all=1 rows="" meshes=""
while [ $# -gt 0 ]; do
    case "$1" in
    --ci) all=0 ;;
    --jobs) jobs=$2; shift ;;
    --rows) rows=$2; shift ;;
    --meshes) meshes=$2; shift ;;
    *) sed -n '2,9s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
    shift
done
BUILD_TARGETS="sweep_test make_sample_scan" "$root/scripts/build.sh" >/dev/null
corpus=$build/testing/sweep/corpus-all
[ $all = 1 ] || corpus=$build/testing/sweep/corpus
make=("$root/testing/meshes/tools/make_corpus.sh" --jobs "$jobs" --die "$build/examples/make_sample_scan")
[ $all = 1 ] || make+=(--ci)
"${make[@]}" "$corpus" || echo "sweep: some corpus meshes could not be made (above); the sweep names them" >&2
table=$build/testing/sweep/sweep-table.tsv
status=0
(cd "$build/testing/sweep" && VUZ_SWEEP_CORPUS=$corpus VUZ_SWEEP_ALL=$all VUZ_SWEEP_JOBS=$jobs \
    VUZ_SWEEP_ROWS=$rows VUZ_SWEEP_MESHES=$meshes VUZ_SWEEP_TABLE=$table \
    ./sweep_test --gtest_filter='*EveryCell*' >/dev/null) || true
awk -F'\t' '$3 != "ok" { printf "%-52s %-40s %-8s %s\n", $1, $2, $3, $4 }' "$table"
echo
awk -F'\t' '{ n[$1 "\t" $3]++; rows[$1] = 1; total[$3]++ }
    END {
        printf "%-52s %6s %8s %6s\n", "command", "ok", "refused", "WRONG"
        for (r in rows) printf "%-52s %6d %8d %6d\n", r, n[r "\tok"], n[r "\trefused"], n[r "\tWRONG"] | "sort"
        close("sort")
        printf "%-52s %6d %8d %6d\n", "all", total["ok"], total["refused"], total["WRONG"]
    }' "$table"
grep -q $'\tWRONG\t' "$table" && status=1
exit $status
