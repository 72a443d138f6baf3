# Shared by the word-processor checks (sourced, POSIX sh).
#
#   lo_require <component>...   writer, draw, python: skips the check
#                               (exit 77) naming what is missing
#   lo_convert <format> <outdir> <file>...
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
  [ -d "$lo_program" ] && [ -f "$lo_program/libmergedlo.so" ] || lo_program=/usr/lib/libreoffice/program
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
}

lo_convert() {
  lo_format=$1
  lo_out=$2
  shift 2
  "$soffice" "$lo_profile" --headless --convert-to "$lo_format" --outdir "$lo_out" "$@" >>"$lo_tmp/log" 2>&1
}
