; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: the program for the current user only, in Russian, without
; administrator's rights, with a Start-menu entry and an entry in the list of installed
; programs. "/S" installs and uninstalls silently.
;
; makensis takes these on its command line:
;   -DEUCLID_VERSION=1.0.0               the program's version (three numbers)
;   -DEUCLID_EXE=/path/to/euclid.exe     the program to install
;   -DEUCLID_LICENSE=/path/to/LICENSE    the program's licence, shown before installing
;   -DEUCLID_OUTFILE=/path/to/setup.exe  where to write the installer
; and optionally:
;   -DEUCLID_ICON=/path/to/euclid.ico    the installer's own icon (otherwise NSIS's)
;   -DEUCLID_NOTICES=/path/to/folder     the licence texts of what is linked into the
;                                        program, installed beside it
;
;   makensis -V2 -DEUCLID_VERSION=... -DEUCLID_EXE=... -DEUCLID_LICENSE=... \
;            -DEUCLID_OUTFILE=... resources/windows/installer.nsi

!ifndef EUCLID_VERSION | EUCLID_EXE | EUCLID_LICENSE | EUCLID_OUTFILE
  !error "makensis needs -DEUCLID_VERSION, -DEUCLID_EXE, -DEUCLID_LICENSE and -DEUCLID_OUTFILE"
!endif

Unicode true
; The program is 64-bit only, so its installer is too; a 64-bit installer also sees the
; real folders and registry of the 64-bit system.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT_NAME "Алгоритм Евклида"
!define PUBLISHER "Euclid developers"
; One key per program in the current user's list of installed programs; the desktop
; entry's id on Linux names the same program.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\io.github.euclid_demo"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT_NAME}"
OutFile "${EUCLID_OUTFILE}"
; A per-user program lives under the user's own Programs folder, where no administrator's
; rights are needed, as Windows' own per-user installers put theirs.
InstallDir "$LOCALAPPDATA\Programs\Euclid"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${EUCLID_VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT_NAME}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${PUBLISHER}. GNU GPL 3 или новее."

!ifdef EUCLID_ICON
  !define MUI_ICON "${EUCLID_ICON}"
  !define MUI_UNICON "${EUCLID_ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\euclid.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${EUCLID_LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

Section "Программа"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=euclid.exe" "${EUCLID_EXE}"
  File "/oname=LICENSE.txt" "${EUCLID_LICENSE}"
!ifdef EUCLID_NOTICES
  SetOutPath "$INSTDIR\licences"
  File /r "${EUCLID_NOTICES}\*.*"
  SetOutPath "$INSTDIR"
!endif
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The shortcut's icon is the program's own, from its resources.
  CreateShortCut "$SMPROGRAMS\${PRODUCT_NAME}.lnk" "$INSTDIR\euclid.exe" "" \
                 "$INSTDIR\euclid.exe" 0 SW_SHOWNORMAL "" "Пошаговая демонстрация алгоритма Евклида"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\euclid.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${EUCLID_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size Windows shows in its list, in KiB, of what is really on the disk.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
  ; Only what the installer put there: a folder the user chose may hold other files.
  Delete "$INSTDIR\euclid.exe"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; The per-user Programs folder goes too when this program was all it held, as it was
  ; before the install on a profile that had none.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The list's own key too when it was made for this program alone.
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd
