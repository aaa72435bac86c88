#!/usr/bin/env bash
# ICU's data for the page, cut down to what the game asks of ICU: the character and line
# break rules and the resource bundles that lead to them for the "zh" locale. Made from
# the full data file in ICU's sources with Debian's icupkg (icu-devtools).
# Usage: icu-data.sh ICU-SOURCE-DIR OUT-DIR   (writes OUT-DIR/icudt72l.dat)
set -euo pipefail
source_dir="$1" out="$2"
full="$source_dir/data/in/icudt72l.dat"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/items.txt" <<ITEMS
brkitr/char.brk
brkitr/line.brk
brkitr/line_normal.brk
brkitr/line_loose.brk
brkitr/line_cj.brk
brkitr/line_normal_cj.brk
brkitr/line_loose_cj.brk
brkitr/res_index.res
brkitr/root.res
brkitr/zh.res
res_index.res
root.res
pool.res
zh.res
zh_Hans.res
likelySubtags.res
ITEMS
mkdir -p "$work/items/brkitr"
icupkg -x "$work/items.txt" -d "$work/items" "$full"
mkdir -p "$out"
rm -f "$out/icudt72l.dat"
# The word, sentence and dictionary breaks the root bundle names are never asked for.
icupkg --ignore-deps -tl -s "$work/items" -a "$work/items.txt" new "$out/icudt72l.dat"
