#!/usr/bin/env bash
# Installs every build and test dependency on Debian 12; does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config mold
  qt6-base-dev qcoro-qt6-dev
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libsqlite3-dev sqlite3
  nlohmann-json3-dev
  libqrencode-dev fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  libhttp-parser-dev libwslay-dev zlib1g-dev qt6-websockets-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libqt6dbus6
  qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  xvfb xdotool fonts-material-design-icons-iconfont dbus-daemon at-spi2-core
  nodejs chromium
  zbar-tools
)
# npm comes with some builds of nodejs and is its own package in Debian's.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

sudo=""
((EUID == 0)) || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
