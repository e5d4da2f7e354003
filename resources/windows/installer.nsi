; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, in Russian. By default the program is installed for the current
; user only, without administrator's rights; "/AllUsers" (run as administrator) installs
; it for every user of the computer. Both add a Start-menu entry and an entry in the list
; of installed programs; a desktop shortcut is a choice, off unless asked for.
;
;   setup.exe [/S] [/AllUsers] [/Desktop] [/D=<folder>]
;
;   /S         silent: nothing is asked, the defaults and the options given are taken
;   /AllUsers  for all users: Program Files, the Start menu of all users, the list of
;              installed programs of the computer (HKLM); needs administrator's rights
;   /Desktop   a shortcut on the desktop (the desktop of all users with /AllUsers)
;   /D=folder  where to install; NSIS takes it only as the last option, without quotes
;
; Exit codes: 0 installed (or uninstalled), 1 cancelled by the user, 2 aborted by an
; error (rights missing, a file that could not be written), 3 under /S the program is
; running from the folder to be written. The uninstaller (uninstall.exe [/S]) finds out
; by itself which of the two kinds of installation it belongs to.
;
; makensis takes these on its command line:
;   -DEUCLID_VERSION=1.0.0               the program's version (three numbers)
;   -DEUCLID_EXE=/path/to/euclid.exe     the program to install
;   -DEUCLID_LICENSE=/path/to/LICENSE    the program's licence, shown before installing
;   -DEUCLID_OUTFILE=/path/to/setup.exe  where to write the installer
; and optionally:
;   -DEUCLID_ICON=/path/to/euclid.ico    the installer's own icon (otherwise NSIS's)
;   -DEUCLID_PICTURE=/path/to/file.bmp   the 164 x 314 picture of the first and last pages
;   -DEUCLID_NOTICES=/path/to/folder     the licence texts of what is linked into the
;                                        program, installed beside it
;   -DEUCLID_FILES=/path/to/files.nsh    further files beside the program (the teacher's
;                                        guide), as cmake/windows.cmake writes them: the
;                                        macros EUCLID_INSTALL_FILES and EUCLID_REMOVE_FILES,
;                                        and EUCLID_GUIDE_PDF, the guide's name, if it has one
;   -DEUCLID_YEAR=2026                   the year of its copyright (the version's changelog
;                                        entry's); a number, since makensis cannot read a
;                                        command line outside ASCII in the C locale
;   -DEUCLID_COMPRESSOR=zlib             quicker to make than the LZMA of the release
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
!ifdef EUCLID_COMPRESSOR
  SetCompressor ${EUCLID_COMPRESSOR}
!else
  SetCompressor /SOLID lzma
!endif
ManifestDPIAware true
; The installed files get the time they are installed at, not their time in the build
; folder: two builds of the same sources then give the same installer.
SetDateSave off

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!ifdef EUCLID_FILES
  !include "${EUCLID_FILES}"
!endif

!define PRODUCT_NAME "Алгоритм Евклида"
!define PUBLISHER "Euclid developers"
; One key per program in the list of installed programs, the user's (HKCU) or the
; computer's (HKLM); the desktop entry's id on Linux names the same program.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\io.github.euclid_demo"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${PRODUCT_NAME}.lnk"
!define GUIDE_SHORTCUT "Руководство учителя.lnk"
!define PER_USER_DIR "$LOCALAPPDATA\Programs\Euclid"
!define ALL_USERS_DIR "$PROGRAMFILES64\Euclid"

; MUI's Russian sentences put the name where a noun in the accusative or genitive goes
; ("мастер установки ...", "Выберите папку для установки ..."); a title in quotes reads
; right in every one of them.
Name "«${PRODUCT_NAME}»"
OutFile "${EUCLID_OUTFILE}"
; No InstallDir: .onInit chooses the folder by the kind of installation, and an $INSTDIR
; that is not empty there can only be the one given by /D.
RequestExecutionLevel user
ShowInstDetails show
ShowUninstDetails show
; The line above the buttons names the program, not the tool that made the installer.
BrandingText "«${PRODUCT_NAME}» ${EUCLID_VERSION}"

VIProductVersion "${EUCLID_VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT_NAME}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
!ifdef EUCLID_YEAR
  VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${EUCLID_YEAR} ${PUBLISHER}. GNU GPL 3 или новее."
!else
  VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${PUBLISHER}. GNU GPL 3 или новее."
!endif

!ifdef EUCLID_ICON
  !define MUI_ICON "${EUCLID_ICON}"
  !define MUI_UNICON "${EUCLID_ICON}"
!endif
!ifdef EUCLID_PICTURE
  !define MUI_WELCOMEFINISHPAGE_BITMAP "${EUCLID_PICTURE}"
  !define MUI_UNWELCOMEFINISHPAGE_BITMAP "${EUCLID_PICTURE}"
!endif
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\euclid.exe"

Var AllUsers       ; 1 for an installation for all users
Var PreviousDir    ; the folder of this kind of installation made before, or empty
Var UserDir        ; with /AllUsers: the folder of the same user's own installation, or empty

; The MUI's welcome text tells to close every program; only this one matters here.
!define MUI_WELCOMEPAGE_TEXT "Эта программа установит на ваш компьютер «${PRODUCT_NAME}» — учебную программу, которая по шагам показывает, как программа на Паскале находит наибольший общий делитель двух чисел.$\r$\n$\r$\nЕсли программа уже установлена, она будет заменена этой версией.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${EUCLID_LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

; Windows keeps a running program's file open and will not let it be replaced or deleted:
; the one way to know, wherever the program was started from, is to try to open it for
; writing. Silently the installer ends with 3 and has changed nothing; otherwise the user
; is asked to close the program, and Cancel ends it as cancelled (1).
!macro EUCLID_WAIT_FOR_PROGRAM un
Function ${un}WaitForProgram
  Exch $0   ; the folder
  Push $1
  ${Do}
    ${IfNot} ${FileExists} "$0\euclid.exe"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $1 "$0\euclid.exe" a
    ${IfNot} ${Errors}
      FileClose $1
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 3
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Программа «${PRODUCT_NAME}» сейчас открыта.$\r$\n$\r$\nЗакройте программу «${PRODUCT_NAME}» и нажмите «Повторить»." \
      IDRETRY again
    SetErrorLevel 1
    Quit
    again:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro EUCLID_WAIT_FOR_PROGRAM ""
!insertmacro EUCLID_WAIT_FOR_PROGRAM "un."

!macro EUCLID_NEEDS_ADMIN what
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP \
      "Для ${what} программы «${PRODUCT_NAME}» для всех пользователей нужны права администратора.$\r$\n$\r$\nЗапустите программу от имени администратора." \
      /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

; An earlier installation of either kind is removed by its own uninstaller, so that
; whatever files it had go with it; run in place (_?=), the uninstaller leaves itself.
!macro EUCLID_REMOVE_EARLIER dir
  ${If} "${dir}" != ""
  ${AndIf} ${FileExists} "${dir}\${UNINSTALLER}"
    DetailPrint "Удаление прежней версии из ${dir}"
    ExecWait '"${dir}\${UNINSTALLER}" /S _?=${dir}' $0
    ${If} $0 != 0
      Abort "Прежнюю версию из ${dir} удалить не удалось (код $0)."
    ${EndIf}
    Delete "${dir}\${UNINSTALLER}"
    RMDir "${dir}"
  ${EndIf}
!macroend

Section "«${PRODUCT_NAME}»" SectionProgram
  SectionIn RO
  !insertmacro EUCLID_REMOVE_EARLIER "$UserDir"
  !insertmacro EUCLID_REMOVE_EARLIER "$PreviousDir"

  SetOutPath "$INSTDIR"
  File "/oname=euclid.exe" "${EUCLID_EXE}"
  File "/oname=LICENSE.txt" "${EUCLID_LICENSE}"
!ifdef EUCLID_NOTICES
  SetOutPath "$INSTDIR\licences"
  File /r "${EUCLID_NOTICES}\*.*"
  SetOutPath "$INSTDIR"
!endif
!ifdef EUCLID_FILES
  !insertmacro EUCLID_INSTALL_FILES
!endif
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The shortcut's icon is the program's own, from its resources.
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\euclid.exe" "" \
                 "$INSTDIR\euclid.exe" 0 SW_SHOWNORMAL "" "Пошаговая демонстрация алгоритма Евклида"
!ifdef EUCLID_GUIDE_PDF
  CreateShortCut "$SMPROGRAMS\${GUIDE_SHORTCUT}" "$INSTDIR\${EUCLID_GUIDE_PDF}" "" "" 0 \
                 SW_SHOWNORMAL "" "Руководство учителя к программе «${PRODUCT_NAME}»"
!endif

  ; SHCTX is HKLM for all users and HKCU for one, as SetShellVarContext chose.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\euclid.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${EUCLID_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://github.com/euclid-demo/euclid"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "https://github.com/euclid-demo/euclid/issues"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size Windows shows in its list, in KiB, of what is really on the disk.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "Значок на рабочем столе" SectionDesktop
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\euclid.exe" "" \
                 "$INSTDIR\euclid.exe" 0 SW_SHOWNORMAL "" "Пошаговая демонстрация алгоритма Евклида"
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/Desktop" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}

  ${If} $AllUsers == 1
    !insertmacro EUCLID_NEEDS_ADMIN "установки"
    ; The administrator's own installation for one user would otherwise stay beside the
    ; new one, a second entry in the same Start menu and list.
    ReadRegStr $UserDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $PreviousDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $INSTDIR == ""
    ${If} $PreviousDir != ""
      StrCpy $INSTDIR $PreviousDir
    ${ElseIf} $AllUsers == 1
      StrCpy $INSTDIR "${ALL_USERS_DIR}"
    ${Else}
      StrCpy $INSTDIR "${PER_USER_DIR}"
    ${EndIf}
  ${EndIf}
  ; Silently there is no page to leave: the folders are checked here, before anything
  ; is written.
  ${If} ${Silent}
    Call CheckFolders
  ${EndIf}
FunctionEnd

Function CheckFolders
  Push $INSTDIR
  Call WaitForProgram
  ${If} $PreviousDir != ""
    Push $PreviousDir
    Call WaitForProgram
  ${EndIf}
  ${If} $UserDir != ""
    Push $UserDir
    Call WaitForProgram
  ${EndIf}
FunctionEnd

Function DirectoryLeave
  Call CheckFolders
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$SMPROGRAMS\${GUIDE_SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  ; Only what the installer put there: a folder the user chose may hold other files.
  Delete "$INSTDIR\euclid.exe"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\licences"
!ifdef EUCLID_FILES
  !insertmacro EUCLID_REMOVE_FILES
!endif
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $AllUsers != 1
    ; The per-user Programs folder and the user's list of installed programs go too when
    ; this program was all they held, as they were before the install on a profile that
    ; had none. The computer's list is Windows' own and always stays.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  ${EndIf}
SectionEnd

; The uninstaller belongs to the computer's installation when the computer's list names
; its folder, and to the user's otherwise.
Function un.onInit
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $AllUsers 1
    !insertmacro EUCLID_NEEDS_ADMIN "удаления"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Push $INSTDIR
  Call un.WaitForProgram
FunctionEnd
