; SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer, built by scripts/windows.sh with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder with the .zip's files> -DICON=<the game's .ico>
;            -DOUTFILE=<installer> installer.nsi
; Run by an ordinary user it installs for that user alone, under %LOCALAPPDATA%\Programs, with
; no administrator rights; run as administrator it installs for all users, under Program Files.
; Either way it adds a Start-menu entry and an uninstaller listed among the installed programs.
; /CurrentUser installs for the current user alone even when run as administrator.
; /S installs silently; the uninstaller takes /S too.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define NAME_RU "Задача Квелдора"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KveldorPuzzle"
!define EXE "kveldor-puzzle.exe"

Var AllUsers ; "1" when installing for all users

Name "${NAME_RU}"
OutFile "${OUTFILE}"
BrandingText "Kveldor Puzzle ${VERSION}"
InstallDir "$LOCALAPPDATA\Programs\Kveldor Puzzle"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Kveldor Puzzle"
VIAddVersionKey /LANG=1049 "FileDescription" "Kveldor Puzzle ${VERSION} setup"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; All users when the installer runs with administrator rights, unless /CurrentUser says
; otherwise; else the current user alone.
Function .onInit
  UserInfo::GetAccountType
  Pop $0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $0 "User"
  ${EndIf}
  StrCpy $AllUsers ""
  ${If} $0 == "Admin"
    StrCpy $AllUsers "1"
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\Kveldor Puzzle"
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}/${EXE}"
  File "${STAGE}/README.txt"
  File "${STAGE}/COPYING.txt"
  File "${STAGE}/NOTICES.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}/licences/*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${NAME_RU}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; Listed among the installed programs: HKLM for all users, HKCU for one (SHCTX follows the
  ; shell context chosen above). The uninstaller is told which of the two to undo.
  ${If} $AllUsers == "1"
    StrCpy $1 "/AllUsers"
  ${Else}
    StrCpy $1 "/CurrentUser"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME_RU} (Kveldor Puzzle)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The Kveldor Puzzle developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $1'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $1 /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$2"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Removes exactly what the installer put there; the folders go if nothing else is left in them.
Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME_RU}.lnk"
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\NOTICES.txt"
  !include "${STAGE}/uninstall-licences.nsh"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
