#!/usr/bin/env bash
# install_tree_test.sh BUILD: installs BUILD into a temporary prefix under DESTDIR, checks that
# every file lands where the desktop looks for it, validates the desktop entry and the AppStream
# metadata, and starts the installed program the way its desktop entry does.
set -uo pipefail
build=$1
source "$(dirname "$0")/checks.sh"
trap 'kill "${app:-}" 2>/dev/null; rm -rf "$tmp"' EXIT

# cmake --install lists what it wrote in the build's install manifest, which the README's
# uninstall reads: the user's own install's list must survive this test's install.
manifest="$build/install_manifest.txt"
before=$(cksum <"$manifest" 2>/dev/null || echo none)

prefix=/opt/quillant-test
[ -e "$manifest" ] && cp -p "$manifest" "$tmp/manifest"
DESTDIR="$tmp/dest" cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1
installed=$?
if [ -e "$tmp/manifest" ]; then cp -p "$tmp/manifest" "$manifest"; else rm -f "$manifest"; fi
[ "$installed" -eq 0 ] || { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }
root="$tmp/dest$prefix"
[ -d "$prefix" ] && fail "files went to $prefix itself, not under DESTDIR"

for f in bin/quillant32 lib/quillant32/libTIDY32.so share/applications/quillant32.desktop \
         share/icons/hicolor/scalable/apps/quillant32.svg \
         share/metainfo/com.veltrane.quillant32.metainfo.xml share/man/man1/quillant32.1 \
         share/quillant32/help/quillant32/index.html share/quillant32/help/rovovaza/index.html; do
  [ -s "$root/$f" ] || fail "missing $f"
done
[ -x "$root/bin/quillant32" ] || fail "the program is not executable"
for size in 16 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/quillant32.png"
  got=$(identify -format '%wx%h' "$png" 2>/dev/null)
  [ "$got" = "${size}x${size}" ] || fail "$png is '$got', not ${size}x${size}"
done

desktop-file-validate "$root/share/applications/quillant32.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/com.veltrane.quillant32.metainfo.xml" ||
  fail "appstreamcli validate"
entry="$root/share/applications/quillant32.desktop"
for line in 'GenericName=HTML Editor' 'Exec=quillant32 %F' 'Icon=quillant32' \
            'Categories=Development;WebDevelopment;TextEditor;' \
            'MimeType=text/html;application/xhtml+xml;' 'StartupWMClass=Quillant32'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks '$line'"
done

# The manual page says what the program's --help says: its description and every option.
squeeze() { tr -s ' \n' '  '; }
man=$(MANWIDTH=300 man -l "$root/share/man/man1/quillant32.1" 2>/dev/null | squeeze)
[ -n "$man" ] || fail "the manual page does not render"
help=$("$root/bin/quillant32" --help)
description=$(sed -n '2,/^$/p' <<<"$help" | squeeze)
grep -qF -- "${description% }" <<<"$man" || fail "the manual page lacks the description"
while IFS=$'\t' read -r option what; do
  grep -qF -- "$option $what" <<<"$man" || fail "the manual page lacks '$option $what'"
done < <(sed -n 's/^  \(-[^ ,]*\(, -[^ ,]*\)\?\)  *\(.*\)$/\1\t\3/p' <<<"$help")
grep -qF "$("$root/bin/quillant32" --version)" <<<"$man" || fail "the manual page lacks the version"

# Started as the desktop starts it: the Exec line with %F replaced by the files, the installed
# bin folder on the PATH. It must come up and stay up.
printf '<p>installed</p>\n' >"$tmp/page.htm"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -r -a argv <<<"${exec_line/\%F/$tmp/page.htm}"
mkdir -p "$tmp/config/quillant32"
printf '[Software\\Veltrane\\Quillant32\\2.0\\Settings]\nShowTipsAtStartup=0\n' \
  >"$tmp/config/quillant32/registry.ini"
PATH="$root/bin:$PATH" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
  QT_QPA_PLATFORM=offscreen "${argv[@]}" >"$tmp/run.log" 2>&1 &
app=$!
sleep 3
kill -0 "$app" 2>/dev/null || { cat "$tmp/run.log"; fail "the installed program did not stay up"; }
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=

after=$(cksum <"$manifest" 2>/dev/null || echo none)
[ "$before" = "$after" ] || fail "the build's install manifest now lists this test's install"

passed "the installed tree is complete"
