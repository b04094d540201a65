#!/usr/bin/env bash
# Makes the meshes of testing/meshes/corpus.tsv as binary STL files in OUT, from the Debian
# packages they come from (assimp-testmodels, openscad), the parts and tools beside this script,
# the files kept in git and the sample die's program. A mesh already in OUT is kept.
#
#   make_corpus.sh [--ci] [--die PROGRAM] [--jobs N] OUT
#
# --ci makes only the rows marked for CI; --die names make_sample_scan (without it the die's rows
# are skipped). A row whose package is missing is said and skipped; the exit code is then 1.
set -u
here=$(cd "$(dirname "$0")" && pwd)
meshes=$(dirname "$here")
ci=0 die="" jobs=2 out=""
while [ $# -gt 0 ]; do
    case "$1" in
    --ci) ci=1 ;;
    --die) die=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --one) shift; break ;;
    *) out=$1 ;;
    esac
    shift
done

tool() { python3 "$here/corpus_tool.py" "$@"; }

# One mesh: NAME SOURCE OUT. Each step writes to a temporary name first, so that a mesh cut short
# is never taken for a made one.
make_one() {
    local name=$1 source=$2 dir=$3 target="$3/$1.stl" part="$3/.$1.part.stl"
    [ -s "$target" ] && return 0
    local kind=${source%%:*} from=${source#*:}
    case "$kind" in
    file) cp "$meshes/$from" "$part" ;;
    assimp)
        [ -f "/usr/share/assimp/models/$from" ] || { echo "skipped $name: install assimp-testmodels" >&2; return 1; }
        (ulimit -v 3000000; timeout 60 "$dir/.to_stl" "/usr/share/assimp/models/$from" "$part") >/dev/null 2>&1 ;;
    openscad | part)
        local scad="/usr/share/openscad/examples/$from"
        [ "$kind" = part ] && scad="$here/parts/$from"
        command -v openscad >/dev/null && [ -f "$scad" ] || { echo "skipped $name: install openscad" >&2; return 1; }
        (cd "$(dirname "$scad")" && ulimit -v 3000000 && timeout 300 openscad -o "$dir/.$name.scad.stl" "$(basename "$scad")") >/dev/null 2>&1 &&
            tool binary "$dir/.$name.scad.stl" "$part"
        rm -f "$dir/.$name.scad.stl" ;;
    holes) tool holes "$part" ;;
    die)
        [ -n "$die" ] || { echo "skipped $name: no --die program" >&2; return 1; }
        "$die" --split "$from" "$part" >/dev/null ;;
    metres)
        [ -s "$dir/$from.stl" ] || { echo "skipped $name: $from is missing" >&2; return 1; }
        tool metres "$dir/$from.stl" "$part" ;;
    *) echo "skipped $name: unknown source $source" >&2; return 1 ;;
    esac
    [ -s "$part" ] && mv "$part" "$target" || { rm -f "$part"; echo "failed $name from $source" >&2; return 1; }
}

if [ -n "${1:-}" ]; then # --one NAME SOURCE OUT, as the parallel runs below call it
    die=${VUZ_CORPUS_DIE:-}
    make_one "$@"
    exit
fi
[ -n "$out" ] || { sed -n '2,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }
mkdir -p "$out" && out=$(cd "$out" && pwd)
if [ ! -x "$out/.to_stl" ] && [ -f /usr/include/assimp/Importer.hpp ]; then
    c++ -O1 -o "$out/.to_stl" "$here/to_stl.cpp" -lassimp || exit 1
fi
export VUZ_CORPUS_DIE=$die
status=0
# The meshes first, then their copies in metres, which are made from them.
for pass in made metres; do
    awk -F'\t' -v ci=$ci -v pass=$pass 'NR > 1 && (ci == 0 || $6 == "yes") &&
        ((pass == "metres") == ($2 ~ /^metres:/)) { print $1 "\t" $2 }' "$meshes/corpus.tsv" |
        xargs -d '\n' -P "$jobs" -I{} sh -c 'IFS="	"; set -- $1; "$0" --one "$1" "$2" "'"$out"'"' "$0" {} ||
        status=1
done
exit $status
