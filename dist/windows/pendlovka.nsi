; The per-user installer of Pendlovka: no administrator rights, the program in the user's own
; programs folder, a Start-menu shortcut, an entry among the user's installed apps, and a
; silent mode (/S). The mark it leaves beside the program tells the program to keep the
; timetables in Documents\Pendlovka and the settings in %APPDATA%\Pendlovka, which the
; uninstaller leaves alone.
;
; The program must not run from the folder while its files are replaced or removed: a running
; program keeps them open, and the result would be a mix of old and new files or a program
; without its uninstaller. The wizard asks the user to end it; the silent mode (/S) changes
; nothing and ends with status 2.
;
; makensis -DVERSION=1.0 -DSTAGE=folder -DICON=pendlovka.ico -DBITMAP=side.bmp -DOUT=setup.exe -DFILES=files.nsh pendlovka.nsi
; A 64-bit installer for a 64-bit program: it needs no 32-bit layer of the system, and it
; sees the registry and the system folders as the program does.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendlovka"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Pendlovka ${VERSION}"
BrandingText "Pendlovka ${VERSION}: odpočet do odjezdu vlaku"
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
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BITMAP}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pendlovka.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; Waits until no program runs from the folder: a running program's file cannot be opened for
; writing. The wizard asks the user to end it; the silent mode gives up with status 2.
!macro CEKAT_NA_KONEC un
Function ${un}cekatNaKonec
    IfFileExists "$INSTDIR\pendlovka.exe" 0 konec
    znovu:
        ClearErrors
        FileOpen $0 "$INSTDIR\pendlovka.exe" a
        IfErrors bezi
        FileClose $0
        Goto konec
    bezi:
        IfSilent 0 +3
            SetErrorLevel 2
            Quit
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Pendlovka právě běží. Ukončete ji (v nabídce ikony u hodin: Ukončit) a klepněte na Opakovat." IDRETRY znovu
        SetErrorLevel 2
        Quit
    konec:
FunctionEnd
!macroend
!insertmacro CEKAT_NA_KONEC ""
!insertmacro CEKAT_NA_KONEC "un."

Section "Pendlovka"
    Call cekatNaKonec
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
    Call un.cekatNaKonec
    ; Only what the installer put there, file by file: the folder may have been chosen by hand.
    !include "${FILES}"
    Delete "$INSTDIR\Pendlovka.instalace"
    Delete "$INSTDIR\odinstalovat.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Pendlovka.lnk"
    ; A start at login of this installation would point at a program that is gone; one of
    ; another copy (a portable folder) is that copy's and stays.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Pendlovka"
    StrCpy $1 '"$INSTDIR\'
    StrLen $2 $1
    StrCpy $3 $0 $2
    StrCmp $3 $1 smazatSpousteni
    StrCpy $1 "$INSTDIR\"
    StrLen $2 $1
    StrCpy $3 $0 $2
    StrCmp $3 $1 smazatSpousteni ponechatSpousteni
    smazatSpousteni:
        DeleteRegValue HKCU "${RUN_KEY}" "Pendlovka"
        DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" "Pendlovka"
    ponechatSpousteni:
    DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
