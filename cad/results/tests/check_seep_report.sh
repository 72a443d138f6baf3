#!/bin/sh
# Opens the seepage report in a word processor (through the report check
# beside the RTF writer's tests) and converts each of its metafile figures
# with LibreOffice's drawing component: to PNG, where every figure must
# give a picture, and to PDF, whose text, read as a text extractor reads it,
# must hold each given word unbroken (a number or a caption drawn with
# wrong character advances reads "17. 00", "渗 流"). Exits 77 (skipped)
# naming what is missing.
#
#   check_seep_report.sh <check_rtf_opens.sh> <report.rtf> <figure folder> <word>...
set -u
rtf_checks=$(dirname "$1")
. "$rtf_checks/libreoffice.sh"
lo_require writer draw python

sh "$1" "$2" "有限元计算结果列表" || exit 1
figures=$3
shift 3

set -- "$@" --
for emf in "$figures"/*.emf; do
  set -- "$@" "$emf"
done
words=""
while [ "$1" != "--" ]; do
  words="$words$1
"
  shift
done
shift
if [ ! -f "$1" ]; then
  echo "FAIL: no figures beside the report"
  exit 1
fi

# One start of LibreOffice for all figures, per format.
out=$lo_tmp/out
lo_convert png "$out" "$@"
lo_convert pdf "$out" "$@"
status=0
: >"$lo_tmp/text"
for emf in "$@"; do
  base=$(basename "$emf" .emf)
  png="$out/$base.png"
  if [ ! -s "$png" ] || [ "$(head -c 4 "$png" | tail -c 3)" != "PNG" ]; then
    echo "FAIL $emf: LibreOffice made no PNG"
    status=1
    continue
  fi
  cp "$png" "$figures/"
  if ! python3 "$rtf_checks/pdf_text.py" "$out/$base.pdf" >>"$lo_tmp/text"; then
    echo "FAIL $emf: LibreOffice made no readable PDF"
    status=1
    continue
  fi
  echo "ok $emf: $(wc -c <"$png") bytes of PNG"
done
printf '%s' "$words" | while IFS= read -r word; do
  if grep -q -F -- "$word" "$lo_tmp/text"; then
    echo "ok: the figures' text holds \"$word\""
  else
    echo "FAIL: the figures' text lacks \"$word\" unbroken; it reads:"
    cat "$lo_tmp/text"
    exit 1
  fi
done || status=1
[ $status -eq 0 ] || cat "$lo_tmp/log"
exit $status
