#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, test and run, when any is missing.
# Never asks a question; uses sudo only when not already root.
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libtidy-dev libgtest-dev
          libbenchmark-dev fonts-liberation xvfb xauth x11-utils imagemagick openbox
          poppler-utils ccache xdotool libqscintilla2-qt6-dev)
packages+=(qt6-svg-dev)        # the tool bar icons and the program icon are SVG drawings
packages+=(desktop-file-utils) # desktop-file-validate checks the installed desktop entry
packages+=(appstream)          # appstreamcli validates the installed AppStream metadata
packages+=(man-db)             # the install test reads the manual page with man -l
packages+=(dpkg-dev)           # dpkg-shlibdeps finds the .deb's dependencies (scripts/package.sh)
packages+=(qt6-base-private-dev) # the accessibility test switches Qt's accessibility on

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
