#!/usr/bin/env bash
# Installs with apt-get whatever the build, the program and the tests need
# and this machine lacks. A second run finds everything and installs nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev qt6-qpa-plugins
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  python3
  googletest libgtest-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-wqy-zenhei
  zbar-tools zxing-cpp-tools poppler-utils
  libqrencode-dev
  # FreeXL: only the import benchmark's yardstick for the program's own .xls reader
  libfreexl-dev libxlsxwriter-dev
  libqpdf-dev qpdf libfontconfig-dev libfreetype-dev
  python3-xlwt python3-xlrd python3-openpyxl imagemagick
  desktop-file-utils
  cups cups-bsd cups-client libcups2-dev
  cups-filters ghostscript
  xvfb openbox x11-utils xdotool wmctrl
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program's users run a Chinese desktop: tests run once more under
# zh_CN.UTF-8 (its fonts, CUPS's words in Chinese), which needs the locale.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "Generating the locale zh_CN.UTF-8"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
