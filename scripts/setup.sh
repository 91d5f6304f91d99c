#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, when something is missing (dpkg-dev
# and file: dpkg-shlibdeps and file, which CPack runs to find the package's dependencies).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libffi-dev libpng-dev libfreetype-dev fonts-dejavu-core libx11-dev xvfb xdotool
          clang libclang-rt-14-dev dpkg-dev file
          halibut) # halibut: the tests compile help files with it; nothing of the project runs it
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
