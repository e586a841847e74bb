#!/usr/bin/env bash
# manpage.sh PROGRAM OUT: the manual page, made from the program's own --help and --version
# texts so that the two never disagree.
set -euo pipefail
program=$1
out=$2
help=$("$program" --help)
version=$("$program" --version)

# roff: backslashes doubled, minus signs as \-, no line starting with a dot or a quote.
roff() { sed -e 's/\\/\\\\/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"; }

{
  printf '.TH QUILLANT32 1 "" "%s" "User Commands"\n' "$(roff <<<"$version")"
  printf '.SH NAME\nquillant32 \\- desktop editor for hand\\-written HTML\n'
  printf '.SH SYNOPSIS\n.B quillant32\n[\\fIOPTION\\fR]... [\\fIFILE\\fR]...\n'
  printf '.SH DESCRIPTION\n'
  # The lines after "Usage:" up to the first blank line.
  sed -n '2,/^$/{/^$/d;p}' <<<"$help" | roff
  printf '.SH OPTIONS\n'
  # Option lines: two blanks, the options, two or more blanks, what they do.
  sed -n 's/^  \(-[^ ,]*\(, -[^ ,]*\)\?\)  *\(.*\)$/\1\t\3/p' <<<"$help" | roff |
    while IFS=$'\t' read -r flags what; do
      printf '.TP\n\\fB%s\\fR\n%s\n' "$flags" "$what"
    done
  printf '.SH FILES\n'
  printf '.TP\n.I ${XDG_CONFIG_HOME:\\-~/.config}/quillant32/registry.ini\nthe settings\n'
  printf '.TP\n.I ${XDG_DATA_HOME:\\-~/.local/share}/quillant32\n'
  printf "the program's own files: custom buttons, history lists, tidy.ini\n"
} >"$out"
