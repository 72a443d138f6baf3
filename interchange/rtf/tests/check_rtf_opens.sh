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
lo_documents_open "$@"
