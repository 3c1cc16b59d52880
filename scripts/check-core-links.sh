#!/bin/sh
# Whether the core libraries stay without windows: every symbol a core's
# static library leaves undefined is looked up among the symbols
# libQt6Widgets defines; each one found is printed with the object file that
# needs it, and the check ends with 1. Symbol versions (@@Qt_6) are dropped
# before comparing, as the archive's references carry none.
#   scripts/check-core-links.sh libQt6Widgets.so name=libvelmora_name.a ...
set -eu
export LC_ALL=C
[ $# -ge 2 ] || { echo "usage: $0 libQt6Widgets.so name=library.a ..." >&2; exit 2; }
widgets=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nm -D --defined-only "$widgets" | awk '$2 != "A" { sub(/@.*/, "", $3); print $3 }' | sort -u >"$work/widgets"
[ -s "$work/widgets" ] || { echo "no symbols read from $widgets" >&2; exit 2; }
failed=0
for core in "$@"; do
  name=${core%%=*} library=${core#*=}
  # nm -A names each undefined symbol's archive member: library.a:member.o: U symbol
  nm -A -u "$library" >"$work/undefined" || { echo "$name: cannot read $library" >&2; exit 2; }
  awk '{ n = split($1, at, ":"); print $NF, at[n - 1] }' "$work/undefined" | sort -u -k1,1 >"$work/needed"
  join "$work/needed" "$work/widgets" >"$work/found"
  count=$(wc -l <"$work/found")
  if [ "$count" -gt 0 ]; then
    failed=1
    echo "$name needs $count symbols of Qt Widgets:"
    awk '{ print "  " $2 ": " $1 }' "$work/found" | sort | c++filt | head -n 40
  else
    echo "$name needs no symbol of Qt Widgets"
  fi
done
exit "$failed"
