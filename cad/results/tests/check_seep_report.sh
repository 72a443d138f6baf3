#!/bin/sh
# Opens the seepage report in a word processor (through the report check
# beside the RTF writer's tests) and converts each of its metafile figures
# to PNG with LibreOffice: every figure must give a picture. Exits 77
# (skipped) where LibreOffice is not installed.
#
#   check_seep_report.sh <check_rtf_opens.sh> <report.rtf> <figure folder>
set -u

soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then
  echo "soffice not found: LibreOffice check skipped"
  exit 77
fi

sh "$1" "$2" "有限元计算结果列表" || exit 1

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
profile="-env:UserInstallation=file://$out/profile"
set -- "$3"/*.emf
if [ ! -f "$1" ]; then
  echo "FAIL: no figures beside the report"
  exit 1
fi
figures=$(dirname "$1")
# One start of LibreOffice for all figures.
"$soffice" "$profile" --headless --convert-to png --outdir "$out" "$@" >"$out/log" 2>&1
status=0
for emf in "$@"; do
  png="$out/$(basename "$emf" .emf).png"
  if [ ! -s "$png" ] || [ "$(head -c 4 "$png" | tail -c 3)" != "PNG" ]; then
    echo "FAIL $emf: LibreOffice made no PNG"
    status=1
    continue
  fi
  cp "$png" "$figures/"
  echo "ok $emf: $(wc -c <"$png") bytes of PNG"
done
[ $status -eq 0 ] || cat "$out/log"
exit $status
