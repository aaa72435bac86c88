#!/usr/bin/env bash
# Installs the Debian packages the project needs when any is missing.
# Sourced by ./play and ./test; safe to run again and again.
bb_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfontconfig-dev libicu-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)

bb_install_missing() {
  local missing=() pkg
  for pkg in "${bb_packages[@]}"; do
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
