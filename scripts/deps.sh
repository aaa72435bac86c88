#!/usr/bin/env bash
# Installs the Debian packages the project needs when any is missing.
# Sourced by ./play and ./test; safe to run again and again.
bb_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfontconfig-dev libicu-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  espeak-ng libespeak-ng-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)

# The web build's (./play --web, scripts/web-test): emscripten, ICU's icupkg for the cut-down
# data, fontTools to cut the emoji font, npm for the browser driver, chromium to test in.
bb_web_packages=(emscripten icu-devtools python3-fonttools npm chromium)

# bb_install_missing [web]: the game's packages, and with "web" the web build's too.
bb_install_missing() {
  local missing=() pkg wanted=("${bb_packages[@]}")
  [ "${1:-}" = web ] && wanted+=("${bb_web_packages[@]}")
  for pkg in "${wanted[@]}"; do
    # Any npm will do (Node.js from elsewhere brings its own).
    [ "$pkg" = npm ] && command -v npm >/dev/null 2>&1 && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -eq 0 ]; then
    "${apt[@]}" update -qq && "${apt[@]}" install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "${apt[@]}" update -qq && sudo "${apt[@]}" install -y -qq "${missing[@]}"
  else
    echo "Please install these Debian packages (as root): apt-get install ${missing[*]}" >&2
    return 1
  fi
}
