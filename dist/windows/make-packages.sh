#!/usr/bin/env bash
# The two Windows packages from a cross build: pendlovka-VERSION-win64.zip, a portable folder
# that runs from anywhere, and pendlovka-VERSION-setup.exe, the per-user NSIS installer made
# from the same folder.
#
# usage: make-packages.sh BUILD_DIR QT_WINDOWS VERSION PROGRAM.exe... MODULE.dll...
set -euo pipefail
build=$(cd "$1" && pwd)
qt=$(cd "$2" && pwd)
version=$3
shift 3
src=$(cd "$(dirname "$0")/../.." && pwd)

# The folder as the user gets it: the programs and their modules, the Qt DLLs they link, the
# plugins Qt loads (the windows platform, the native style), the MinGW runtime, the sound, the
# Czech translation of Qt's own buttons, a read-me and the licence.
stage=$build/Pendlovka
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$@" "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network; do
    cp "$qt/bin/$dll.dll" "$stage/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$stage/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
if [ -f /usr/share/qt6/translations/qtbase_cs.qm ]; then
    cp /usr/share/qt6/translations/qtbase_cs.qm "$stage/translations/"
fi
printf '[Paths]\r\nTranslations = translations\r\n' >"$stage/qt.conf"
[ -f "$build/ui/Budík.wav" ] && cp "$build/ui/Budík.wav" "$stage/"
sed 's/$/\r/' "$src/dist/windows/CTIMNE.txt" >"$stage/ČTIMNE.txt"
sed 's/$/\r/' "$src/LICENSE" >"$stage/LICENSE.txt"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# The programs must find nothing outside the folder: every DLL they or their DLLs import is
# in it or is part of Windows.
objdump_imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
missing=0
for f in "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll; do
    for dll in $(objdump_imports "$f"); do
        if [ ! -f "$stage/$dll" ] && ! [[ ${dll,,} =~ ^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|winmm|ws2_32|comdlg32|imm32|shlwapi|uxtheme|dwmapi|version|netapi32|winhttp|userenv|mpr|winspool.drv|iphlpapi|dnsapi|setupapi|wtsapi32|crypt32|secur32|bcrypt|ncrypt|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|msvcrt|comctl32|authz|rpcrt4|shcore|uiautomationcore|api-ms-win-.*)\.dll$ ]]; then
            echo "make-packages: $(basename "$f") needs $dll, which the folder lacks" >&2
            missing=1
        fi
    done
done
[ $missing -eq 0 ]

rm -f "$build/pendlovka-$version-win64.zip"
python3 "$src/dist/windows/make-zip.py" "$build/pendlovka-$version-win64.zip" "$stage"
echo "make-packages: $build/pendlovka-$version-win64.zip"

# The uninstaller deletes exactly these files, deepest first, then their folders.
files=$build/pendlovka-soubory.nsh
(cd "$stage" && find . -type f | sed 's|^\./||' | sort -r | while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
done
    find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
    done) >"$files"
python3 "$src/dist/windows/make-bmp.py" "$build/pendlovka-strana.bmp" "$src/dist/icons/128.png"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/pendlovka.ico" \
    -DBITMAP="$build/pendlovka-strana.bmp" \
    -DOUT="$build/pendlovka-$version-setup.exe" -DFILES="$files" "$src/dist/windows/pendlovka.nsi"
echo "make-packages: $build/pendlovka-$version-setup.exe"
