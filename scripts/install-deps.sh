#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing
# when every one is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-5compat-dev qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6svg6
  libgl-dev libxkbcommon-dev
  libsuitesparse-dev libeigen3-dev libopenblas-dev liblapacke-dev
  libgmsh-dev libann-dev libcgal-dev zlib1g-dev
  xvfb xauth fonts-wqy-microhei
  unrtf libdxflib-dev python3-ezdxf
  libreoffice-writer-nogui libreoffice-draw-nogui
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
