# Shared by the word-processor checks (sourced, POSIX sh).
#
#   lo_require <component>...   writer, draw, python: skips the check
#                               (exit 77) naming what is missing
#   lo_convert <format> <file>...   into $lo_out, one start for all files
#   lo_documents_open <document.rtf> <words> [...]
#
# lo_require also makes the check's own scratch folder ($lo_tmp, removed
# on exit) with a LibreOffice profile inside it, so that checks run beside
# each other (ctest -j) and beside a running LibreOffice.

lo_require() {
  soffice=$(command -v soffice || command -v libreoffice || true)
  if [ -z "$soffice" ]; then
    echo "skipped: LibreOffice is not installed (packages libreoffice-writer-nogui, libreoffice-draw-nogui)"
    exit 77
  fi
  # The components are libraries beside the program.
  lo_program=$(dirname "$(readlink -f "$soffice")")
  [ -f "$lo_program/libmergedlo.so" ] || lo_program=/usr/lib/libreoffice/program
  lo_missing=""
  for component in "$@"; do
    case $component in
      writer)
        [ -f "$lo_program/libswlo.so" ] ||
          lo_missing="$lo_missing, LibreOffice's word processor (package libreoffice-writer-nogui)" ;;
      draw)
        [ -f "$lo_program/libsdlo.so" ] ||
          lo_missing="$lo_missing, LibreOffice's drawing component (package libreoffice-draw-nogui)" ;;
      python)
        command -v python3 >/dev/null || lo_missing="$lo_missing, python3" ;;
    esac
  done
  if [ -n "$lo_missing" ]; then
    echo "skipped: not installed:${lo_missing#,}"
    exit 77
  fi
  lo_tmp=$(mktemp -d)
  trap 'rm -rf "$lo_tmp"' EXIT
  lo_profile="-env:UserInstallation=file://$lo_tmp/profile"
  lo_out=$lo_tmp/out
}

lo_convert() {
  lo_format=$1
  shift
  "$soffice" "$lo_profile" --headless --convert-to "$lo_format" --outdir "$lo_out" "$@" >>"$lo_tmp/log" 2>&1
}

# Each document must become a PDF, and its text as LibreOffice reads it
# must hold the words given after it; 0 when all do.
lo_documents_open() {
  # 1. Every document to PDF and to text, one start per format (the
  #    paths hold no line breaks).
  lo_files=""
  lo_i=0
  for lo_arg in "$@"; do
    lo_i=$((lo_i + 1))
    if [ $((lo_i % 2)) -eq 1 ] && [ -f "$lo_arg" ]; then
      lo_files="$lo_files
$lo_arg"
    fi
  done
  if [ -n "$lo_files" ]; then
    lo_ifs=$IFS
    IFS='
'
    set -f
    lo_convert pdf $lo_files
    lo_convert "txt:Text (encoded):UTF8" $lo_files
    set +f
    IFS=$lo_ifs
  fi
  # 2. What each became.
  lo_status=0
  while [ $# -ge 2 ]; do
    lo_rtf=$1
    lo_words=$2
    shift 2
    if [ ! -f "$lo_rtf" ]; then
      echo "FAIL $lo_rtf: no such document"
      lo_status=1
      continue
    fi
    lo_base=$(basename "$lo_rtf" .rtf)
    lo_pdf="$lo_out/$lo_base.pdf"
    if [ ! -s "$lo_pdf" ] || [ "$(head -c 4 "$lo_pdf")" != "%PDF" ]; then
      echo "FAIL $lo_rtf: LibreOffice made no PDF"
      cat "$lo_tmp/log"
      lo_status=1
      continue
    fi
    if ! grep -q -F -- "$lo_words" "$lo_out/$lo_base.txt"; then
      echo "FAIL $lo_rtf: its text as LibreOffice reads it lacks \"$lo_words\""
      lo_status=1
      continue
    fi
    echo "ok $lo_rtf: $(grep -a -c '/Type */Page[^s]' "$lo_pdf") page(s), $(wc -c <"$lo_pdf") bytes of PDF"
  done
  return $lo_status
}
