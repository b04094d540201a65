#!/usr/bin/env bash
# Runs the sweep over the whole corpus (testing/meshes/corpus.tsv, the meshes CI leaves out too)
# and prints its table: a line per command and mesh that is not ok (refused with its words, or
# WRONG with its figure), then the counts of ok, refused and WRONG per command.
#
#   scripts/sweep.sh [--ci] [--jobs N] [--rows TEXT] [--meshes TEXT] [--peers]
#
# The corpus is made once into $BUILD_DIR/testing/sweep/corpus-all (a few minutes); the table is
# kept in $BUILD_DIR/testing/sweep/sweep-table.tsv. Exit code 1 when a cell is WRONG.
#
# --peers runs the open libraries' operation beside the rows that have one (testing/sweep/sweep_peer:
# decimation, hole filling, smoothing; built where Debian's OpenMesh, CGAL and Eigen are found) on
# the same cells, N at once, each within the time and memory of a cell (VUZ_SWEEP_SECONDS, 300;
# VUZ_SWEEP_MB, 2000), and prints the peer's verdict and figure beside ours and its counts beside
# the command's; its table is kept in $BUILD_DIR/testing/sweep/peer-table.tsv. A peer's faults
# do not change the exit code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=2 all=1 rows="" meshes="" peers=0
while [ $# -gt 0 ]; do
    case "$1" in
    --ci) all=0 ;;
    --jobs) jobs=$2; shift ;;
    --rows) rows=$2; shift ;;
    --meshes) meshes=$2; shift ;;
    --peers) peers=1 ;;
    *) sed -n '2,15s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
    shift
done
targets="sweep_test make_sample_scan"
peer=$build/testing/sweep/sweep_peer
if [ $peers = 1 ]; then
    if ! grep -q "^build testing/sweep/sweep_peer:" "$build/build.ninja" 2>/dev/null; then
        echo "sweep: --peers needs the peer tool, built where Debian's OpenMesh, CGAL and Eigen are found" \
            "(libopenmesh-dev, libcgal-dev, libeigen3-dev; configure again after installing them)" >&2
        exit 2
    fi
    targets+=" sweep_peer"
fi
BUILD_TARGETS=$targets "$root/scripts/build.sh" >/dev/null
corpus=$build/testing/sweep/corpus-all
[ $all = 1 ] || corpus=$build/testing/sweep/corpus
make=("$root/testing/meshes/tools/make_corpus.sh" --jobs "$jobs" --die "$build/examples/make_sample_scan")
[ $all = 1 ] || make+=(--ci)
"${make[@]}" "$corpus" || echo "sweep: some corpus meshes could not be made (above); the sweep names them" >&2
table=$build/testing/sweep/sweep-table.tsv
peertable=$build/testing/sweep/peer-table.tsv
status=0
(cd "$build/testing/sweep" && VUZ_SWEEP_CORPUS=$corpus VUZ_SWEEP_ALL=$all VUZ_SWEEP_JOBS=$jobs \
    VUZ_SWEEP_ROWS=$rows VUZ_SWEEP_MESHES=$meshes VUZ_SWEEP_TABLE=$table \
    ./sweep_test --gtest_filter='*EveryCell*' >/dev/null) || true

# One peer cell, ROW MESH: its line of the peer table. A peer that hangs or runs out of memory is
# ended by the limits and counts as WRONG, as a cell of ours would.
peer_cell() {
    local row=$1 mesh=$2 start line rc=0
    start=$EPOCHREALTIME
    line=$(ulimit -v $((megabytes * 1024)) && timeout -s KILL "$seconds" "$peer" "$row" "$corpus/$mesh.stl" 2>/dev/null) ||
        rc=$?
    if [ $rc = 137 ]; then
        line=$'WRONG\tover '"$seconds s"
    elif [ $rc -gt 128 ]; then
        line=$'WRONG\tcrashed: '"$(kill -l $((rc - 128)))"
    elif [ $rc != 0 ] || [[ $line != *$'\t'* ]]; then
        line=$'WRONG\tended with exit code '"$rc"
    fi
    printf '%s\t%s\t%s\t%s\n' "$row" "$mesh" "$line" "$(awk "BEGIN { print $EPOCHREALTIME - $start }")"
}
: >"$peertable"
if [ $peers = 1 ]; then
    export -f peer_cell
    export peer corpus seconds=${VUZ_SWEEP_SECONDS:-300} megabytes=${VUZ_SWEEP_MB:-2000}
    "$peer" --rows >"$peertable.rows"
    awk -F'\t' 'FILENAME == ARGV[1] { peered[$1] = 1; next } ($1 in peered) { print $1, $2 }' "$peertable.rows" "$table" |
        xargs -r -n 2 -P "$jobs" bash -c 'peer_cell "$0" "$1"' >"$peertable.part"
    sort "$peertable.part" >"$peertable"
    rm -f "$peertable.part" "$peertable.rows"
fi
# Our cells that are not ok, and, where a peer ran, every cell either of the two did not pass, with
# the peer's verdict and figure after ours.
awk -F'\t' 'FILENAME == ARGV[1] { pv[$1 "\t" $2] = $3; pf[$1 "\t" $2] = $4; next }
    {
        k = $1 "\t" $2
        if ($3 == "ok" && (!(k in pv) || pv[k] == "ok")) next
        printf "%-52s %-40s %-8s %s", $1, $2, $3, $4
        if (k in pv) printf "  | peer: %s %s", pv[k], pf[k]
        printf "\n"
    }' "$peertable" "$table"
echo
awk -F'\t' -v peers=$peers '
    FILENAME == ARGV[1] { p[$1 "\t" $3]++; peered[$1] = 1; ptotal[$3]++; next }
    { n[$1 "\t" $3]++; rows[$1] = 1; total[$3]++ }
    END {
        printf "%-52s %6s %8s %6s", "command", "ok", "refused", "WRONG"
        if (peers) printf " | %7s %12s %10s", "peer ok", "peer refused", "peer WRONG"
        printf "\n"
        for (r in rows) {
            line = sprintf("%-52s %6d %8d %6d", r, n[r "\tok"], n[r "\trefused"], n[r "\tWRONG"])
            if (r in peered) line = line sprintf(" | %7d %12d %10d", p[r "\tok"], p[r "\trefused"], p[r "\tWRONG"])
            print line | "sort"
        }
        close("sort")
        printf "%-52s %6d %8d %6d", "all", total["ok"], total["refused"], total["WRONG"]
        if (peers) printf " | %7d %12d %10d", ptotal["ok"], ptotal["refused"], ptotal["WRONG"]
        printf "\n"
    }' "$peertable" "$table"
grep -q $'\tWRONG\t' "$table" && status=1
exit $status
