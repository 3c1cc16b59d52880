#!/bin/sh
# Whether two PDFs draw the same pages: every page of both rendered by
# pdftoppm (poppler-utils) in grey at the given resolution (default 150 dpi)
# and compared pixel for pixel. Prints the first pages that differ and ends
# with 1 when any does, or when the page counts differ.
#   scripts/compare-pdf-pages.sh before.pdf after.pdf [dpi]
set -eu
[ $# -ge 2 ] || { echo "usage: $0 before.pdf after.pdf [dpi]" >&2; exit 2; }
before=$1 after=$2 dpi=${3:-150}
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
count=$(pages "$before")
[ "$count" = "$(pages "$after")" ] || { echo "page counts differ: $count and $(pages "$after")"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0
chunk=50
first=1
while [ "$first" -le "$count" ]; do
  last=$((first + chunk - 1))
  [ "$last" -le "$count" ] || last=$count
  pdftoppm -gray -r "$dpi" -f "$first" -l "$last" "$before" "$work/b"
  pdftoppm -gray -r "$dpi" -f "$first" -l "$last" "$after" "$work/a"
  for page in "$work"/b-*.pgm; do
    other="$work/a-${page##*/b-}"
    if ! cmp -s "$page" "$other"; then
      differ=$((differ + 1))
      [ "$differ" -gt 10 ] || echo "page ${page##*/b-} differs"
    fi
  done
  rm -f "$work"/*.pgm
  first=$((last + 1))
done
echo "$count pages compared at $dpi dpi, $differ differ"
[ "$differ" -eq 0 ]
