#!/bin/sh
# Opens report documents in a word processor (LibreOffice, headless): each
# must become a PDF, and its text must hold the given words. Exits 77
# (skipped) naming what is missing where LibreOffice's word processor is
# not installed.
#
#   check_rtf_opens.sh <document.rtf> <words> [<document.rtf> <words> ...]
set -u
. "$(dirname "$0")/libreoffice.sh"
lo_require writer

out=$lo_tmp/out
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
  lo_convert pdf "$out" "$rtf"
  lo_convert "txt:Text (encoded):UTF8" "$out" "$rtf"
  pdf="$out/$base.pdf"
  if [ ! -s "$pdf" ] || [ "$(head -c 4 "$pdf")" != "%PDF" ]; then
    echo "FAIL $rtf: LibreOffice made no PDF"
    cat "$lo_tmp/log"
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
