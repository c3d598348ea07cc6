#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the printing
# checks need. Does nothing when they are all there already.
set -euo pipefail
PKGS="build-essential cmake qt6-base-dev libcups2-dev fonts-ipafont-gothic fonts-ipafont-mincho
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth poppler-utils
cups printer-driver-cups-pdf qt6-translations-l10n desktop-file-utils appstream qt6-image-formats-plugins libssl3 ca-certificates openssl"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
