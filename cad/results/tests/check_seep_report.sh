#!/bin/sh
# Opens the seepage report in a word processor (with the report check
# beside the RTF writer's tests) and converts each of its metafile figures
# with LibreOffice's drawing component: to PNG, where every figure must
# give a picture, and to PDF, whose text, read as a text extractor reads
# it, must hold each given word unbroken (a number or a caption drawn with
# wrong character advances reads "17. 00", "渗 流"). Exits 77 (skipped)
# naming what is missing.
#
#   check_seep_report.sh <RTF check folder> <report.rtf> <figure folder> <word>...
set -u
rtf_checks=$1
. "$rtf_checks/libreoffice.sh"
lo_require writer draw python

report=$2
figures=$3
shift 3
status=0
lo_documents_open "$report" "有限元计算结果列表" || status=1

words=$lo_tmp/words
: >"$words"
for word in "$@"; do
  printf '%s\n' "$word" >>"$words"
done
set -- "$figures"/*.emf
if [ ! -f "$1" ]; then
  echo "FAIL: no figures beside the report"
  exit 1
fi

# One start of LibreOffice per format for all figures.
lo_convert png "$@"
lo_convert pdf "$@"
text=$lo_tmp/text
: >"$text"
for emf in "$@"; do
  base=$(basename "$emf" .emf)
  png="$lo_out/$base.png"
  if [ ! -s "$png" ] || [ "$(head -c 4 "$png" | tail -c 3)" != "PNG" ]; then
    echo "FAIL $emf: LibreOffice made no PNG"
    status=1
    continue
  fi
  cp "$png" "$figures/"
  if ! python3 "$rtf_checks/pdf_text.py" "$lo_out/$base.pdf" >>"$text"; then
    echo "FAIL $emf: LibreOffice made no readable PDF"
    status=1
    continue
  fi
  echo "ok $emf: $(wc -c <"$png") bytes of PNG"
done
while IFS= read -r word; do
  if grep -q -F -- "$word" "$text"; then
    echo "ok: the figures' text holds \"$word\""
  else
    echo "FAIL: the figures' text lacks \"$word\" unbroken; it reads:"
    cat "$text"
    status=1
  fi
done <"$words"
[ $status -eq 0 ] || cat "$lo_tmp/log"
exit $status
