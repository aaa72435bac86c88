#!/usr/bin/env bash
# Writes scripts/web/sdl2-checks.cmake from a configured SDL2 build folder: the answers
# its configure found for each header, function and compiler test, for the emscripten it
# was configured with. scripts/web/deps.sh hands them to SDL2's configure, which then asks
# none of them again: every answer costs a compile and a link with emcc, about four
# minutes of one core in all. When emcc's version differs from the one recorded, deps.sh
# configures without them; run this on that build folder to record the new answers.
# Usage: sdl2-checks.sh SDL2-BUILD-DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="$1/CMakeCache.txt"
[ -f "$cache" ] || { echo "sdl2-checks: no $cache" >&2; exit 1; }
{
  echo "# SDL2's configure answers for $(emcc --version | head -1)"
  echo "# (made by scripts/web/sdl2-checks.sh from a configure that asked each)"
  # Each answer is an internal cache entry whose help line starts "Have" or "Test".
  awk '/^\/\/(Have|Test) /{answer=1; next}
       answer && /:INTERNAL=/{split($0, kv, ":INTERNAL="); printf "set(%s \"%s\" CACHE INTERNAL \"\")\n", kv[1], kv[2]}
       {answer=0}' "$cache" | sort
} > "$here/sdl2-checks.cmake"
echo "sdl2-checks: wrote $here/sdl2-checks.cmake ($(grep -c '^set' "$here/sdl2-checks.cmake") answers)"
