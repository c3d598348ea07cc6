#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG (needs
# rsvg-convert from librsvg2-bin). The PNGs are kept in the repository so
# that a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for n in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" radovaru.svg -o "radovaru-$n.png"
done
