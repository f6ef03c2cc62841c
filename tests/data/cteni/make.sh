#!/bin/sh
# Makes the reader's fixtures: each flat Gnumeric source beside this script becomes an
# Excel 97-2003 workbook written by a real spreadsheet program (Gnumeric's ssconvert,
# Debian package gnumeric; only needed to remake the fixtures, not to build or test).
set -eu
cd "$(dirname "$0")"
for zdroj in *.gnumeric; do
    ssconvert --export-type=Gnumeric_Excel:excel_biff8 "$zdroj" "${zdroj%.gnumeric}.xls"
done
