#!/usr/bin/env bash
# Serves build/web/ on 127.0.0.1 (port $BB_WEB_PORT, default 8025) and prints the address.
# Any static file server does as well: the page needs no special headers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
port="${BB_WEB_PORT:-8025}"
[ -f "$root/build/web/index.html" ] || { echo "web: build it first: scripts/web/build.sh" >&2; exit 1; }
echo "Brave Bear in the browser: http://127.0.0.1:$port/   (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
