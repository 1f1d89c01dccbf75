#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the application icon into the hicolor sizes that desktops look up (needs rsvg-convert,
# Debian's librsvg2-bin). The PNGs are committed, so building and installing need nothing extra.
set -euo pipefail
cd "$(dirname "$0")/icons"
for s in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$s" -h "$s" deckguard.svg -o "deckguard-$s.png"
done
