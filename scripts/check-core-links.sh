#!/bin/sh
# Whether the core libraries stay without windows: every symbol a core's
# static library leaves undefined is looked up among the symbols a window
# library defines (libQt6Widgets, or our own velmora_platform_windows); each
# one found is printed with the object file that needs it, and the check
# ends with 1. Symbol versions (@@Qt_6) are dropped before comparing, as the
# archive's references carry none. Of a static window library only the
# symbols its objects define for everyone count: a weak one (an inline
# function, a template) each object that uses it makes for itself.
#   scripts/check-core-links.sh libQt6Widgets.so name=libvelmora_name.a ...
#   scripts/check-core-links.sh libvelmora_platform_windows.a name=libvelmora_name.a ...
set -eu
export LC_ALL=C
[ $# -ge 2 ] || { echo "usage: $0 windows-library.so|.a name=library.a ..." >&2; exit 2; }
windows=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $windows in
  *.a) nm --defined-only "$windows" | awk 'NF == 3 && $2 ~ /^[BDGRST]$/ { print $3 }' ;;
  *) nm -D --defined-only "$windows" | awk '$2 != "A" { sub(/@.*/, "", $3); print $3 }' ;;
esac | sort -u >"$work/windows"
[ -s "$work/windows" ] || { echo "no symbols read from $windows" >&2; exit 2; }
of=$(basename "$windows")
failed=0
for core in "$@"; do
  name=${core%%=*} library=${core#*=}
  # nm -A names each undefined symbol's archive member: library.a:member.o: U symbol
  nm -A -u "$library" >"$work/undefined" || { echo "$name: cannot read $library" >&2; exit 2; }
  awk '{ n = split($1, at, ":"); print $NF, at[n - 1] }' "$work/undefined" | sort -u -k1,1 >"$work/needed"
  join "$work/needed" "$work/windows" >"$work/found"
  count=$(wc -l <"$work/found")
  if [ "$count" -gt 0 ]; then
    failed=1
    echo "$name needs $count symbols of $of:"
    awk '{ print "  " $2 ": " $1 }' "$work/found" | sort | c++filt | head -n 40
  else
    echo "$name needs no symbol of $of"
  fi
done
exit "$failed"
