; The per-user installer of Pendlovka: no administrator rights, the program in the user's own
; programs folder, a Start-menu shortcut, an entry among the user's installed apps, and a
; silent mode (/S). The mark it leaves beside the program tells the program to keep the
; timetables in Documents\Pendlovka and the settings in %APPDATA%\Pendlovka, which the
; uninstaller leaves alone.
;
; makensis -DVERSION=1.0 -DSTAGE=folder -DICON=pendlovka.ico -DOUT=setup.exe -DFILES=files.nsh pendlovka.nsi
; A 64-bit installer for a 64-bit program: it needs no 32-bit layer of the system, and it
; sees the registry and the system folders as the program does.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendlovka"

Name "Pendlovka ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Pendlovka"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1029 "ProductName" "Pendlovka"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Pendlovka"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pendlovka.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Section "Pendlovka"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    ; The mark: an installed program writes nothing into its own folder.
    FileOpen $0 "$INSTDIR\Pendlovka.instalace" w
    FileWrite $0 "Pendlovka ${VERSION}$\r$\n"
    FileClose $0
    WriteUninstaller "$INSTDIR\odinstalovat.exe"
    CreateShortcut "$SMPROGRAMS\Pendlovka.lnk" "$INSTDIR\pendlovka.exe" "" "$INSTDIR\pendlovka.exe" 0
    WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Pendlovka"
    WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Pendlovka"
    WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\pendlovka.exe,0"
    WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\odinstalovat.exe"'
    WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\odinstalovat.exe" /S'
    WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only what the installer put there, file by file: the folder may have been chosen by hand.
    !include "${FILES}"
    Delete "$INSTDIR\Pendlovka.instalace"
    Delete "$INSTDIR\odinstalovat.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Pendlovka.lnk"
    ; A start at login would point at a program that is gone.
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "Pendlovka"
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" "Pendlovka"
    DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
