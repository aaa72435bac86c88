#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, page.js, brave-bear.js,
# brave-bear.wasm and brave-bear.data (the content pack, the two fonts and ICU's break
# rules, preloaded as files). Needs Debian's emscripten; the libraries come from
# scripts/web/deps.sh. Prints the sizes of what a browser fetches.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${BB_WEB_JOBS:-$(nproc)}"
out="$root/build/web"
stage="$root/build/web-stage"
prefix="$root/build/web-deps/prefix"

command -v emcc >/dev/null || { echo "web: emscripten is not installed (apt-get install emscripten)" >&2; exit 1; }
# emscripten's JavaScript tools load Debian's node modules (node-acorn); a Node.js not
# from Debian does not look in their folder by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
bash "$root/scripts/web/deps.sh"

# The files the page reads besides the pack: the fonts the desktop finds through
# fontconfig, and ICU's data. The emoji font is cut to the characters it maps
# (scripts/web/emoji-font.py), made again whenever the system's font changes.
mkdir -p "$stage/fonts" "$stage/icu"
wqy=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
emoji=/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
for font in "$wqy" "$emoji"; do
  [ -f "$font" ] || { echo "web: missing $font (fonts-wqy-microhei, fonts-noto-color-emoji)" >&2; exit 1; }
done
cmp -s "$wqy" "$stage/fonts/$(basename "$wqy")" || cp "$wqy" "$stage/fonts/"
cut="$stage/fonts/$(basename "$emoji")"
made_from="$(sha256sum "$emoji" "$root/scripts/web/emoji-font.py")"
if [ ! -f "$cut" ] || [ "$(cat "$stage/emoji-made-from" 2>/dev/null)" != "$made_from" ]; then
  /usr/bin/python3 "$root/scripts/web/emoji-font.py" "$emoji" "$cut.part" && mv "$cut.part" "$cut" ||
    { echo "web: could not cut the emoji font (python3-fonttools)" >&2; exit 1; }
  echo "$made_from" > "$stage/emoji-made-from"
fi
[ -f "$stage/icu/icudt72l.dat" ] ||
  bash "$root/scripts/web/icu-data.sh" "$root/build/web-deps/src/icu/source" "$stage/icu"
mkdir -p "$prefix/include"
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"

package="$root/content@/content;$stage/fonts@/fonts;$stage/icu@/icu"
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBB_WEB_PREFIX="$prefix" -DBB_WEB_PACKAGE="$package" >/dev/null
cmake --build "$root/build/web-cmake" -j"$jobs" --target brave-bear
mkdir -p "$out"
for f in brave-bear.js brave-bear.wasm brave-bear.data; do
  cp "$root/build/web-cmake/$f" "$out/$f"
done
cp "$root/web/index.html" "$root/web/page.js" "$out/"
echo "web: built $out"
(cd "$out" && for f in index.html page.js brave-bear.js brave-bear.wasm brave-bear.data; do
   printf '  %-18s %8d KB (%d KB gzipped)\n' "$f" $(( $(stat -c %s "$f") / 1024 )) \
     $(( $(gzip -c "$f" | wc -c) / 1024 ))
 done)
