; The Windows installer of the editor: a per-user install that needs no
; administrator rights, under the user's own programs folder, with a
; Start-menu shortcut, an entry in the list of installed programs and the
; editor offered in "open with" for .sav files, never made their default.
; scripts/build-windows-installer writes the file lists and passes the
; defines: VERSION (a.b.c), MAKER, ICON, SIDE_PICTURE and HEADER_PICTURE
; (the pictures drawn from the editor's icon), LICENSE (the overview of the
; licence texts that go into the licenses folder), OUTFILE, FILES and UNFILES.
; A 64-bit setup program, as the editor is: it runs where the editor runs,
; also where no 32-bit Windows programs can run.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APP "Tamsoril"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define PROGID "${APP}.sav"

Name "${APP}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
; The setup program claims the systems the editor runs on: Windows 10 and 11.
ManifestSupportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
; The line under the pages names the editor, not the installer's maker.
BrandingText "${APP} ${VERSION}"

; The setup program and the uninstaller carry the editor's icon and version
; record, and the editor's pictures instead of the installer's own: the
; tall one at the left of the welcome and finish pages, the small one at
; the top right of the others.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER_PICTURE}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER_PICTURE}"
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} ${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© ${MAKER}"

!define MUI_FINISHPAGE_RUN "$INSTDIR\tamsoril.exe"
!insertmacro MUI_PAGE_WELCOME
; The overview of the licences: the editor's own, and which shipped file is
; under which licence, whose full texts the licenses folder holds.
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
; The system's language picks among these; the first is the fallback.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"
!insertmacro MUI_LANGUAGE "English"

Section
    SetShellVarContext current
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tamsoril.exe" "" "$INSTDIR\tamsoril.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tamsoril.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; "Open with": a program id that opens a save, listed among the .sav
    ; type's programs, and the application's own entry; the type's default
    ; value (its default program) is not touched.
    WriteRegStr HKCU "Software\Classes\${PROGID}" "" "${APP}"
    WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tamsoril.exe,0"
    WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tamsoril.exe" "%1"'
    WriteRegStr HKCU "Software\Classes\.sav\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKCU "Software\Classes\Applications\tamsoril.exe" "FriendlyAppName" "${APP}"
    WriteRegStr HKCU "Software\Classes\Applications\tamsoril.exe\SupportedTypes" ".sav" ""
    WriteRegStr HKCU "Software\Classes\Applications\tamsoril.exe\shell\open\command" "" '"$INSTDIR\tamsoril.exe" "%1"'
    ; SHCNE_ASSOCCHANGED: the shell reads the associations again.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${APP}.lnk"
    !include "${UNFILES}"
    ; The demo folder also holds what the editor wrote beside the demo save
    ; (its backups).
    RMDir /r "$INSTDIR\demo"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: files the user put there stay.
    RMDir "$INSTDIR"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Classes\${PROGID}"
    DeleteRegKey HKCU "Software\Classes\Applications\tamsoril.exe"
    DeleteRegValue HKCU "Software\Classes\.sav\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKCU "Software\Classes\.sav\OpenWithProgids"
    DeleteRegKey /ifempty HKCU "Software\Classes\.sav"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
