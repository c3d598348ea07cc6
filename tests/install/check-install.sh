#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under the prefix /usr and checks
# what a Linux desktop finds there.
# Usage: check-install.sh files|desktop|metainfo|manual CMAKE BUILD_DIR
# Exits 77 (skipped) when the validator a check needs is not installed.
set -euo pipefail
check=$1 cmake=$2 build=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >/dev/null
root=$dest/usr
id=org.radovaru.Radovaru
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$("$root/bin/radovaru" --version | awk '{print $2}')

case $check in
files)
  [ -x "$root/bin/radovaru" ] || fail "no program in bin/"
  for f in "$desktop" "$metainfo" "$root/share/icons/hicolor/scalable/apps/$id.svg" \
           "$root/share/man/man1/radovaru.1"; do
    [ -s "$f" ] || fail "missing $f"
  done
  for n in 16 24 32 48 64 128 256; do
    png=$root/share/icons/hicolor/${n}x${n}/apps/$id.png
    [ -s "$png" ] || fail "missing $png"
    # The PNG header holds the width and height as big-endian words at 16 and 20.
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${n}x${n}" ] || fail "$png is $size"
  done
  # The entry starts the installed program and names the installed icon.
  grep -qx "Exec=radovaru" "$desktop" || fail "Exec is not the installed program"
  grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
  grep -q '^Name\[ja\]=' "$desktop" || fail "no Japanese name"
  ;;
desktop)
  command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "$out"
  # Hints are advice; warnings and errors are faults.
  if echo "$out" | grep -Eq 'error:|warning:'; then fail "$out"; fi
  ;;
metainfo)
  command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
  appstreamcli validate --no-net "$metainfo" || fail "metainfo does not validate"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for $version"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metainfo launches no installed desktop file"
  ;;
manual)
  page=$root/share/man/man1/radovaru.1
  grep -q "\"RADOVARU $version\"" "$page" || fail "manual page is not of version $version"
  # Every option the program lists is described in the manual.
  described=$(sed 's/\\-/-/g' "$page" | grep -oE '^\.B[IR]? --[a-z-]+' | awk '{print $2}')
  for opt in $("$root/bin/radovaru" --help | grep -oE '^  --[a-z-]+'); do
    echo "$described" | grep -qx -- "$opt" || fail "manual lacks $opt"
  done
  ;;
*)
  fail "unknown check $check"
  ;;
esac
