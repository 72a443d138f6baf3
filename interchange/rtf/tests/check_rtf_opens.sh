#!/bin/sh
# Opens report documents in a word processor (LibreOffice, headless): each
# must become a PDF, and its text must hold the given words. Exits 77
# (skipped) where LibreOffice is not installed.
#
#   check_rtf_opens.sh <document.rtf> <words> [<document.rtf> <words> ...]
set -u

soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then
  echo "soffice not found: LibreOffice check skipped"
  exit 77
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A profile of its own, so a running LibreOffice or a first-start dialog
# does not get in the way.
profile="-env:UserInstallation=file://$out/profile"

status=0
while [ $# -ge 2 ]; do
  rtf=$1
  words=$2
  shift 2
  if [ ! -f "$rtf" ]; then
    echo "FAIL $rtf: no such document"
    status=1
    continue
  fi
  base=$(basename "$rtf" .rtf)
  "$soffice" "$profile" --headless --convert-to pdf --outdir "$out" "$rtf" >"$out/log" 2>&1
  "$soffice" "$profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$out" "$rtf" >>"$out/log" 2>&1
  pdf="$out/$base.pdf"
  if [ ! -s "$pdf" ] || [ "$(head -c 4 "$pdf")" != "%PDF" ]; then
    echo "FAIL $rtf: LibreOffice made no PDF"
    cat "$out/log"
    status=1
    continue
  fi
  if ! grep -q -F -- "$words" "$out/$base.txt"; then
    echo "FAIL $rtf: its text as LibreOffice reads it lacks \"$words\""
    status=1
    continue
  fi
  pages=$(grep -a -c '/Type */Page[^s]' "$pdf")
  echo "ok $rtf: $pages page(s), $(wc -c <"$pdf") bytes of PDF"
done
exit $status
