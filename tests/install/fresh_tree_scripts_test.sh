#!/usr/bin/env bash
# fresh_tree_scripts_test.sh SOURCE: runs ./run.sh and scripts/package.sh in a copy of the
# source tree that has no build/ folder yet, as a fresh clone has, with the tools they call
# replaced by stand-ins that note their calls. Each script must get past configuring to the
# build and on to its last step.
set -uo pipefail
src=$1
source "$(dirname "$0")/checks.sh"
trap 'rm -rf "$tmp"' EXIT

tree="$tmp/tree"
mkdir -p "$tree/scripts" "$tmp/bin"
cp "$src/run.sh" "$tree/"
cp "$src/scripts/package.sh" "$src/scripts/screenshot.sh" "$tree/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/deps.sh"
chmod +x "$tree/scripts/deps.sh"
# Stand-ins: each notes its name; ninja leaves a program behind, cpack a package.
for tool in cmake ninja cpack dpkg-deb; do
  cat >"$tmp/bin/$tool" <<STUB
#!/bin/sh
echo $tool >>"$tmp/calls"
case $tool in
ninja) mkdir -p build/release/app && printf '#!/bin/sh\\necho started >>"$tmp/calls"\\n' \
         >build/release/app/quillant32 && chmod +x build/release/app/quillant32 ;;
cpack) : >quillant32_2.0c_amd64.deb ;;
esac
STUB
  chmod +x "$tmp/bin/$tool"
done

for script in run.sh scripts/package.sh; do
  rm -rf "$tree/build" "$tmp/calls"
  (cd "$tree" && PATH="$tmp/bin:$PATH" DISPLAY=:0 "./$script") >"$tmp/out" 2>&1 ||
    { cat "$tmp/out"; fail "$script failed in a tree without build/"; continue; }
  calls=$(tr '\n' ' ' <"$tmp/calls" 2>/dev/null)
  case $script in
  run.sh) want="cmake ninja started " ;;
  *) want="cmake ninja cpack dpkg-deb " ;;
  esac
  [ "$calls" = "$want" ] || fail "$script called '$calls', not '$want'"
done

passed "the scripts run in a fresh tree"
