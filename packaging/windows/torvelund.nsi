; The installer of Torvelund for Windows: per user (no administrator rights),
; a Start-menu entry and an uninstaller that removes everything it installed.
; scripts/build-windows runs it (makensis works in this folder):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0
;            -DFILES=<folder with files.nsh, unfiles.nsh> -DOUTFILE=<setup.exe> torvelund.nsi
; files.nsh and unfiles.nsh list the staged files one by one, so that the
; uninstaller deletes what was installed and nothing else, wherever the user
; put it.

; A 64-bit installer for a 64-bit program: it runs wherever the program does,
; including Wine without its 32-bit half.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define DISPLAYNAME "托维隆区位码"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvelund"

Name "${DISPLAYNAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Torvelund"
InstallDirRegKey HKCU "${UNINSTKEY}" "InstallLocation"

!include "MUI2.nsh"
!define MUI_ICON "torvelund.ico"
!define MUI_UNICON "torvelund.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\torvelund.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Torvelund"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Torvelund setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "The Torvelund developers, MIT licence"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Torvelund"
    !include "${FILES}\files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${DISPLAYNAME}.lnk" "$INSTDIR\torvelund.exe"

    ; The entry of Settings > Apps (Add or remove programs).
    WriteRegStr HKCU "${UNINSTKEY}" "DisplayName" "${DISPLAYNAME} (Torvelund)"
    WriteRegStr HKCU "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\torvelund.exe"
    WriteRegStr HKCU "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${DISPLAYNAME}.lnk"
    !include "${FILES}\unfiles.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; Made by the installer when this was the first program installed per
    ; user; removed only while empty.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey HKCU "${UNINSTKEY}"
SectionEnd
