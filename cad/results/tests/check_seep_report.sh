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
status=0
count=0
for emf in "$3"/*.emf; do
  [ -f "$emf" ] || continue
  count=$((count + 1))
  "$soffice" "$profile" --headless --convert-to png --outdir "$out" "$emf" >"$out/log" 2>&1
  png="$out/$(basename "$emf" .emf).png"
  if [ ! -s "$png" ] || [ "$(head -c 4 "$png" | tail -c 3)" != "PNG" ]; then
    echo "FAIL $emf: LibreOffice made no PNG"
    cat "$out/log"
    status=1
    continue
  fi
  cp "$png" "$3/"
  echo "ok $emf: $(wc -c <"$png") bytes of PNG"
done
if [ "$count" -eq 0 ]; then
  echo "FAIL: no figures in $3"
  status=1
fi
exit $status
