#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks that the installed game finds its own
# content (not the source tree's), and that the desktop entry, icon and metadata are in place.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/deckguard share/applications/io.github.deckguard.Deckguard.desktop \
         share/metainfo/io.github.deckguard.Deckguard.metainfo.xml \
         share/icons/hicolor/scalable/apps/deckguard.svg share/icons/hicolor/48x48/apps/deckguard.png \
         share/deckguard/content/monsters.json; do
  [ -e "$prefix/$f" ] || { echo "missing from the install: $f"; exit 1; }
done
# A level broken only in the installed copy proves which content the binary reads: the
# error must name the installed file.
echo '{ not json' > "$prefix/share/deckguard/content/levels/level_03.json"
out=$(cd "$prefix" && env -u DECKGUARD_CONTENT "$prefix/bin/deckguard" sim --start Game --level 3 --max-time 0.5 2>&1) || true
echo "$out" | grep -q "$prefix/share/deckguard/content/levels/level_03.json" ||
  { echo "the installed game did not read its installed content:"; echo "$out"; exit 1; }
echo "install layout ok"
