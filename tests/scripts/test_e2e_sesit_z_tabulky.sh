#!/usr/bin/env bash
# A timetable a spreadsheet user worked on (tests/data/cteni/casy.xls, made by a spreadsheet
# program): dates, a negative time and a General 7.5 in the departure column, General
# fractions of a day, a merged range and a second sheet "Zpět". The real program lists the
# rows that are no train after the load and counts down past them; a save asks first what it
# would lose, and a "Ne" leaves the file as it was. The same under cs_CZ, en_US and C.
#
#   test_e2e_sesit_z_tabulky.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/scripts/xvfb-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb-lib.sh"
start_e2e "$1"
source_dir=$2
program_folder "$tmp/prog" "$build"

zprava='Tyto spoje mají čas, který nelze přečíst:
řádek 1: -6:00 – 10:00
řádek 2: 01.01.2027 – 09:00
řádek 3: 07.05.2026 – 08:00
řádek 6: 7,50 – 12:00
řádek 7: 9.12.2025 9:00 – 12:30
Odpočet a upozornění vynechávají spoje, jejichž odjezd nelze přečíst. Opravit je lze po stisku „Změnit“.'

for lokale in cs_CZ.UTF-8 en_US.UTF-8 C.UTF-8; do
    cp "$source_dir/tests/data/cteni/casy.xls" "$tmp/prog/Praha - Beroun.xls"
    # 10:00, between the 07:05 and the 10:30 made of a General 0.4375: the countdown goes to
    # the 10:30, never to a 07:05 or 07:50 made of a date or of 7.5 (nor an 18:00 of -6:00).
    LC_ALL=$lokale LANG=$lokale FAKE_TIME="2027-03-24 10:00:00" start_pendlovka "$tmp/prog" ||
        fail "$lokale: the main window did not come up"
    expect "$zprava" a11y --window Chyba text "$zprava"
    click_on OK
    expect_like "Příští vlak jede za 0h 29m *s" a11y text "stavový řádek"
    echo "ok: $lokale: the rows that are no train are listed, and the countdown passes them by"

    click_on "Změnit"
    click_on "Uložit"
    otazka="Uložením se ztratí list „Zpět“ a sloučené buňky: program ukládá jen jízdní řád z prvního listu. Uložit přesto?"
    expect "$otazka" a11y --window Potvrzení text "$otazka"
    click_on Ne
    cmp -s "$source_dir/tests/data/cteni/casy.xls" "$tmp/prog/Praha - Beroun.xls" ||
        fail "$lokale: the answer Ne did not leave the workbook as it was"
    click_on "Uložit"
    click_on Ano
    wait_for 10 sh -c "! cmp -s '$source_dir/tests/data/cteni/casy.xls' '$tmp/prog/Praha - Beroun.xls'" ||
        fail "$lokale: the answer Ano did not save"
    # Saved as shown, sorted as the table shows the rows: the date stays a date text, nothing
    # becomes a train.
    expect "$(printf '%s\n' '-6:00 10:00' '01.01.2027 09:00' '07.05.2026 08:00' '07:05 07:45' '10:30 11:15' \
        '7,50 12:00' '9.12.2025 9:00 12:30')" xls_rows "$tmp/prog/Praha - Beroun.xls"
    echo "ok: $lokale: the save asked what it would lose first, and then wrote the rows as shown"
    kill "$app"
    wait "$app" 2>/dev/null || true
done
