; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, in Russian. A page asks whether the program is for the current
; user only, without administrator's rights, or for every user of the computer, which
; Windows' UAC then asks the rights for (the installer starts itself again with them).
; Both add a Start-menu entry and an entry in the list of installed programs; a desktop
; shortcut is a choice, off unless asked for. install-mode.nsh decides the kind and
; whether the installer may go on.
;
;   setup.exe [/S] [/AllUsers | /CurrentUser] [/Desktop] [/D=<folder>]
;
;   /S           silent: nothing is asked, the defaults and the options given are taken;
;                the kind is that of an earlier installation, for all users when run as
;                SYSTEM, and for the current user otherwise
;   /AllUsers    for all users: Program Files, the Start menu of all users, the list of
;                installed programs of the computer (HKLM); needs administrator's rights
;   /CurrentUser for the current user: %LOCALAPPDATA%\Programs, the user's own lists
;   /Desktop     a shortcut on the desktop (the desktop of all users with /AllUsers)
;   /D=folder    where to install; NSIS takes it only as the last option, without quotes
;
; /Relaunched and /PagesSeen are the installer's own: it gives them to itself when it
; starts again with an administrator's rights.
;
; Exit codes: 0 installed (or uninstalled), 1 cancelled by the user, 2 aborted by an
; error (rights missing, a file that could not be written), 3 under /S the program is
; running from the folder to be written, 4 a newer version is installed, 5 the MSI
; package installed the program, 6 the program is installed for all users and the
; current user's installation was asked for. With 3 to 6 nothing has changed. The
; uninstaller (uninstall.exe [/S]) finds out by itself which kind it belongs to.
;
; makensis takes these on its command line:
;   -DEUCLID_VERSION=1.0.0               the program's version (three numbers)
;   -DEUCLID_EXE=/path/to/euclid.exe     the program to install
;   -DEUCLID_LICENSE=/path/to/LICENSE    the program's licence, installed beside it
;   -DEUCLID_LICENSE_PAGE=/path/to/file  what the licence page shows (UTF-8 with a BOM)
;   -DEUCLID_IDENTITY=/path/to/file.nsh  the program's name, its publisher, its pages on
;                                        the web and the MSI's UpgradeCode, as
;                                        cmake/windows/installer-files.cmake writes them
;                                        (makensis cannot read a command line outside
;                                        ASCII in the C locale)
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
;                                        entry's)
;   -DEUCLID_COMPRESSOR=zlib             quicker to make than the LZMA of the release
;   -DEUCLID_EXE_ARCH=x86                EUCLID_EXE is the 32-bit build of Windows 7 and
;                                        later (x64, the default: the build of 64-bit
;                                        Windows 10 and 11)
;   -DEUCLID_EXE_X86=/path/to/euclid.exe the 32-bit build beside the x64 one, and
;   -DEUCLID_NOTICES_X86=/path/to/folder the licence texts of what is linked into it: the
;                                        installer then puts the x64 build on 64-bit
;                                        Windows 10 and 11 and this one everywhere else
;
;   makensis -V2 -INPUTCHARSET UTF8 -DEUCLID_VERSION=... -DEUCLID_EXE=... \
;            -DEUCLID_LICENSE=... -DEUCLID_LICENSE_PAGE=... -DEUCLID_IDENTITY=... \
;            -DEUCLID_OUTFILE=... resources/windows/installer.nsi

!ifndef EUCLID_VERSION | EUCLID_EXE | EUCLID_LICENSE | EUCLID_LICENSE_PAGE | EUCLID_IDENTITY | EUCLID_OUTFILE
  !error "makensis needs -DEUCLID_VERSION, -DEUCLID_EXE, -DEUCLID_LICENSE, -DEUCLID_LICENSE_PAGE, -DEUCLID_IDENTITY and -DEUCLID_OUTFILE"
!endif

Unicode true
; A 32-bit installer, so that it starts on every Windows it can install on; on 64-bit
; Windows it reads and writes the 64-bit registry (SetRegView 64 in .onInit), where the
; 64-bit installers of earlier versions kept their keys.
Target x86-unicode
!ifndef EUCLID_EXE_ARCH
  !define EUCLID_EXE_ARCH x64
!endif
!if "${EUCLID_EXE_ARCH}" != x64
  !if "${EUCLID_EXE_ARCH}" != x86
    !error "EUCLID_EXE_ARCH is x64 or x86, not ${EUCLID_EXE_ARCH}"
  !endif
  !ifdef EUCLID_EXE_X86
    !error "EUCLID_EXE_X86 goes beside an x64 build, not an x86 one"
  !endif
!endif
!ifdef EUCLID_COMPRESSOR
  SetCompressor ${EUCLID_COMPRESSOR}
!else
  SetCompressor /SOLID lzma
!endif
ManifestDPIAware true
; The installed files get the time they are installed at, not their time in the build
; folder: two builds of the same sources then give the same installer.
SetDateSave off

!include "${EUCLID_IDENTITY}"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "nsDialogs.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"
!include "WinVer.nsh"
!include "${__FILEDIR__}/install-mode.nsh"
!ifdef EUCLID_FILES
  !include "${EUCLID_FILES}"
!endif

!define PRODUCT_NAME "${EUCLID_NAME_RU}"
; One key per program in the list of installed programs, the user's (HKCU) or the
; computer's (HKLM); the desktop entry's id on Linux names the same program.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${EUCLID_APP_ID}"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${PRODUCT_NAME}.lnk"
; Among other programs' entries of the Start menu the guide's says whose guide it is.
!define GUIDE_SHORTCUT "${PRODUCT_NAME} — руководство учителя.lnk"
!define PER_USER_DIR "$LOCALAPPDATA\Programs\Euclid"
!define ALL_USERS_DIR "$PROGRAMFILES64\Euclid"

; MUI's Russian sentences put the name where a noun in the accusative or genitive goes
; ("мастер установки ...", "Выберите папку для установки ..."); a title in quotes reads
; right in every one of them.
Name "«${PRODUCT_NAME}»"
OutFile "${EUCLID_OUTFILE}"
; No InstallDir: the folder follows the kind of installation, and an $INSTDIR that is
; not empty in .onInit can only be the one given by /D.
; The rights for all users are asked for only when that is chosen (see Relaunch).
RequestExecutionLevel user
ShowInstDetails show
ShowUninstDetails show
; The line above the buttons names the program, not the tool that made the installer.
BrandingText "«${PRODUCT_NAME}» ${EUCLID_VERSION}"

VIProductVersion "${EUCLID_VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${EUCLID_VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установщик программы «${PRODUCT_NAME}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${EUCLID_PUBLISHER}"
!ifdef EUCLID_YEAR
  VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${EUCLID_YEAR} ${EUCLID_PUBLISHER}. GNU GPL 3 или новее."
!else
  VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${EUCLID_PUBLISHER}. GNU GPL 3 или новее."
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
!define MUI_FINISHPAGE_TEXT "Программа «${PRODUCT_NAME}» установлена, её можно открыть из меню «Пуск».$\r$\n$\r$\nНажмите «Готово», чтобы закрыть установщик."

Var AllUsers       ; 1 for an installation for all users
Var PreviousDir    ; the folder of this kind of installation made before, or empty
Var UserDir        ; for all users: the folder of the same user's own installation, or empty
Var DirGiven       ; 1 when /D named the folder
Var ModeAsked      ; 1 when the page, not the command line, decides the kind
Var PagesSeen      ; 1 when started again from that page: the pages before it were shown
Var ModeAllUsers   ; the page's two choices
Var ModeCurrentUser
Var Build          ; the build installed on this computer: x64 or x86

; The pages before the choice of the kind were seen by the installer that started this
; one again with an administrator's rights from that page.
Function SkipWhenRelaunched
  ${If} $PagesSeen == 1
    Abort
  ${EndIf}
FunctionEnd

; The MUI's welcome text tells to close every program; only this one matters here.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenRelaunched
!define MUI_WELCOMEPAGE_TEXT "Установщик поставит на компьютер «${PRODUCT_NAME}» — учебную программу, которая по шагам показывает, как программа на Паскале находит наибольший общий делитель двух чисел.$\r$\n$\r$\nЕсли уже установлена более ранняя версия, её заменит эта.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks nothing of whoever installs and runs the program: the page explains it
; and goes on as every other page does, with no acceptance to give.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenRelaunched
!define MUI_PAGE_HEADER_TEXT "Лицензия"
!define MUI_PAGE_HEADER_SUBTEXT "Условия, на которых распространяется программа «${PRODUCT_NAME}»."
!define MUI_LICENSEPAGE_TEXT_TOP "Лицензия программы — GNU GPL. Что она разрешает:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Принимать лицензию не нужно: тех, кто устанавливает программу и работает с ней, она ни к чему не обязывает. $_CLICK"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${EUCLID_LICENSE_PAGE}"
Page custom ModePageShow ModePageLeave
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

!insertmacro EUCLID_RELAUNCH ""
!insertmacro EUCLID_RELAUNCH "un."

; Which build this computer runs: the Qt 6 one needs 64-bit Windows 10 or 11, the Qt 5.15
; one runs on Windows 7 SP1 and later, 32- or 64-bit. An installer that carries only the
; x64 build stops, with 2, where that would not start. On 64-bit Windows the 64-bit
; registry is the one read and written, whichever build goes in, so that the list of
; installed programs and the folder stay those of the installations made before.
Function ChooseBuild
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  ${If} ${RunningX64}
  ${AndIf} ${AtLeastWin10}
    StrCpy $Build x64
  ${Else}
    StrCpy $Build x86
  ${EndIf}
  ${IfNot} ${AtLeastWin7}
    MessageBox MB_OK|MB_ICONSTOP "Программа «${PRODUCT_NAME}» работает в Windows 7 и более новых." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!if "${EUCLID_EXE_ARCH}" == x86
  StrCpy $Build x86
!else ifndef EUCLID_EXE_X86
  ${If} $Build != x64
    MessageBox MB_OK|MB_ICONSTOP "Этот установщик собран только с программой для 64-разрядных Windows 10 и 11, а на этом компьютере она не запустится.$\r$\n$\r$\nДля Windows 7, 8, 8.1 и 32-разрядных Windows возьмите установщик, собранный с обеими программами." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!endif
FunctionEnd

; What .onInit finds out for install-mode.nsh.
Function FindFacts
  StrCpy $EuclidAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $EuclidAdmin 1
  ${EndIf}

  ; SYSTEM is the account whose token names the well-known SID 22, WinLocalSystemSid.
  StrCpy $EuclidSystem 0
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r1) i .r0'   ; TOKEN_QUERY
  ${If} $0 != 0
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'   ; TokenUser
    System::Alloc $2
    Pop $3
    System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i .r0'
    ${If} $0 != 0
      System::Call '*$3(p .r4)'
      System::Call 'advapi32::IsWellKnownSid(p r4, i 22) i .r0'
      ${If} $0 != 0
        StrCpy $EuclidSystem 1
      ${EndIf}
    ${EndIf}
    System::Free $3
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}

  ReadRegStr $EuclidUserVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $EuclidMachineVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ; Every version of the MSI shares its UpgradeCode; Windows Installer knows whether
  ; one of them is installed, whatever its ProductCode.
  StrCpy $EuclidMsi 0
  System::Call 'msi::MsiEnumRelatedProductsW(w "{${EUCLID_MSI_UPGRADE_CODE}}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    StrCpy $EuclidMsi 1
  ${EndIf}
FunctionEnd

; The folders, shell folders and lists of the kind in $EuclidMode.
Function UseMode
  ${If} $EuclidMode == "AllUsers"
    StrCpy $AllUsers 1
    SetShellVarContext all
    ; The same user's own installation would otherwise stay beside the new one, a second
    ; entry in the same Start menu and list.
    ReadRegStr $UserDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
    StrCpy $UserDir ""
  ${EndIf}
  ReadRegStr $PreviousDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $DirGiven != 1
    ${If} $PreviousDir != ""
      StrCpy $INSTDIR $PreviousDir
    ${ElseIf} $AllUsers == 1
      StrCpy $INSTDIR "${ALL_USERS_DIR}"
    ${Else}
      StrCpy $INSTDIR "${PER_USER_DIR}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Ends the installer with the exit code in $EuclidVerdict, saying why; nothing has
; been changed.
Function Stop
  ${Switch} $EuclidVerdict
    ${Case} 2
      ${If} $EuclidOption == "both"
        MessageBox MB_OK|MB_ICONSTOP "Ключи /AllUsers и /CurrentUser нельзя указывать вместе: укажите один из них." /SD IDOK
      ${Else}
        MessageBox MB_OK|MB_ICONSTOP "Для установки программы «${PRODUCT_NAME}» для всех пользователей нужны права администратора.$\r$\n$\r$\nЗапустите установщик от имени администратора." /SD IDOK
      ${EndIf}
      ${Break}
    ${Case} 4
      MessageBox MB_OK|MB_ICONSTOP "Уже установлена более новая версия программы «${PRODUCT_NAME}», $EuclidNewer. Установщик версии ${EUCLID_VERSION} её не заменяет.$\r$\n$\r$\nЧтобы всё же вернуться к версии ${EUCLID_VERSION}, сначала удалите установленную." /SD IDOK
      ${Break}
    ${Case} 5
      MessageBox MB_OK|MB_ICONSTOP "Программа «${PRODUCT_NAME}» уже установлена на этом компьютере пакетом MSI.$\r$\n$\r$\nОбновляйте и удаляйте её так же, как её установили: пакетом MSI новой версии или в списке установленных приложений." /SD IDOK
      ${Break}
    ${Case} 6
      MessageBox MB_OK|MB_ICONSTOP "Программа «${PRODUCT_NAME}» уже установлена для всех пользователей этого компьютера.$\r$\n$\r$\nЧтобы обновить её, запустите установщик от имени администратора с ключом /AllUsers." /SD IDOK
      ${Break}
  ${EndSwitch}
  SetErrorLevel $EuclidVerdict
  Quit
FunctionEnd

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
  ; Each build with the licence texts of what is linked into it: Qt 6 or Qt 5.15, and
  ; MinGW's runtime of its processor. An earlier version's texts go first, since the other
  ; build's may have been there.
  RMDir /r "$INSTDIR\licences"
  ${If} $Build == "${EUCLID_EXE_ARCH}"
    File "/oname=euclid.exe" "${EUCLID_EXE}"
!ifdef EUCLID_NOTICES
    SetOutPath "$INSTDIR\licences"
    File /r "${EUCLID_NOTICES}\*.*"
    SetOutPath "$INSTDIR"
!endif
!ifdef EUCLID_EXE_X86
  ${Else}
    File "/oname=euclid.exe" "${EUCLID_EXE_X86}"
  !ifdef EUCLID_NOTICES_X86
    SetOutPath "$INSTDIR\licences"
    File /r "${EUCLID_NOTICES_X86}\*.*"
    SetOutPath "$INSTDIR"
  !endif
!endif
  ${EndIf}
  File "/oname=LICENSE.txt" "${EUCLID_LICENSE}"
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
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${EUCLID_PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${EUCLID_HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${EUCLID_BUGTRACKER}"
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

Section /o "Ярлык на рабочем столе" SectionDesktop
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\euclid.exe" "" \
                 "$INSTDIR\euclid.exe" 0 SW_SHOWNORMAL "" "Пошаговая демонстрация алгоритма Евклида"
SectionEnd

Function .onInit
  ${If} $INSTDIR != ""
    StrCpy $DirGiven 1
  ${EndIf}
  ${GetParameters} $R0
  StrCpy $EuclidOption ""
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $EuclidOption "AllUsers"
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    ${If} $EuclidOption == ""
      StrCpy $EuclidOption "CurrentUser"
    ${Else}
      StrCpy $EuclidOption "both"
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/Desktop" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
  StrCpy $EuclidRelaunched 0
  ClearErrors
  ${GetOptions} $R0 "/Relaunched" $R1
  ${IfNot} ${Errors}
    StrCpy $EuclidRelaunched 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/PagesSeen" $R1
  ${IfNot} ${Errors}
    StrCpy $PagesSeen 1
  ${EndIf}
  StrCpy $EuclidSilent 0
  ${If} ${Silent}
    StrCpy $EuclidSilent 1
  ${EndIf}
  StrCpy $EuclidOwnVersion "${EUCLID_VERSION}"
  StrCpy $EuclidChosen ""
  Call ChooseBuild
  Call FindFacts

  Call EuclidDecide
  ${If} $EuclidVerdict == "ask"
    StrCpy $ModeAsked 1
  ${ElseIf} $EuclidVerdict == "elevate"
    ; /AllUsers without the rights, and a window to ask for them in.
    StrCpy $0 ""
    Call RelaunchForAllUsers
    ; No in the UAC window is the user's cancel; any other failure an error.
    ${If} $0 == 1223
      SetErrorLevel 1
    ${Else}
      SetErrorLevel 2
    ${EndIf}
    Quit
  ${ElseIf} $EuclidVerdict != "install"
    Call Stop
  ${EndIf}
  Call UseMode
  ; Silently there is no page to leave: the folders are checked here, before anything
  ; is written.
  ${If} ${Silent}
    Call CheckFolders
  ${EndIf}
FunctionEnd

; Starts the installer again with the rights for all users; comes back only if they were
; refused, having said so. $0 is "/PagesSeen" from the page, empty from .onInit.
Function RelaunchForAllUsers
  StrCpy $0 "$0 /AllUsers"
  ${If} ${SectionIsSelected} ${SectionDesktop}
    StrCpy $0 "$0 /Desktop"
  ${EndIf}
  ${If} $DirGiven == 1
    StrCpy $0 "$0 /D=$INSTDIR"
  ${EndIf}
  Push $0
  Call Relaunch
  Pop $0
  ${If} $0 == 1223   ; ERROR_CANCELLED: No in the UAC window
    MessageBox MB_OK|MB_ICONEXCLAMATION "Без прав администратора программу можно установить только для себя."
  ${Else}
    MessageBox MB_OK|MB_ICONSTOP "Установщик не удалось запустить с правами администратора (ошибка $0)."
  ${EndIf}
FunctionEnd

; BCM_SETSHIELD: Windows' shield on «Далее» while the choice needs an administrator.
Function ModeShield
  Pop $0
  GetDlgItem $1 $HWNDPARENT 1
  ${NSD_GetState} $ModeAllUsers $0
  ${If} $0 == ${BST_CHECKED}
  ${AndIf} $EuclidAdmin != 1
    SendMessage $1 0x160C 0 1
  ${Else}
    SendMessage $1 0x160C 0 0
  ${EndIf}
FunctionEnd

Function ModePageShow
  ${If} $ModeAsked != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Для кого установить программу" \
    "Установить программу «${PRODUCT_NAME}» можно только для себя или для всех пользователей компьютера."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateRadioButton} 0 6u 100% 12u "Только для &меня"
  Pop $ModeCurrentUser
  ${NSD_CreateLabel} 12u 20u -12u 20u "Программа появится в меню «Пуск» только у вас. Права администратора не нужны."
  Pop $0
  ${NSD_CreateRadioButton} 0 48u 100% 12u "Для &всех пользователей"
  Pop $ModeAllUsers
  ${NSD_CreateLabel} 12u 62u -12u 30u "Программа появится в меню «Пуск» у каждого пользователя этого компьютера. Нужны права администратора: Windows попросит подтвердить их."
  Pop $0
  ${If} $EuclidMachineVersion != ""
    ${NSD_CreateLabel} 0 100u 100% 20u "На этом компьютере программа уже установлена для всех пользователей (версия $EuclidMachineVersion)."
    Pop $0
  ${EndIf}
  ${If} $EuclidMode == "AllUsers"
    ${NSD_Check} $ModeAllUsers
  ${Else}
    ${NSD_Check} $ModeCurrentUser
  ${EndIf}
  ${NSD_OnClick} $ModeAllUsers ModeShield
  ${NSD_OnClick} $ModeCurrentUser ModeShield
  Push $ModeAllUsers
  Call ModeShield
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAllUsers $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $EuclidChosen "AllUsers"
  ${Else}
    StrCpy $EuclidChosen "CurrentUser"
  ${EndIf}
  Call EuclidDecide
  ${If} $EuclidVerdict == "install"
    Call UseMode
  ${ElseIf} $EuclidVerdict == "elevate"
    StrCpy $0 "/PagesSeen"
    Call RelaunchForAllUsers
    Abort
  ${ElseIf} $EuclidVerdict == 6
    MessageBox MB_OK|MB_ICONEXCLAMATION "Программа «${PRODUCT_NAME}» уже установлена для всех пользователей этого компьютера (версия $EuclidMachineVersion).$\r$\n$\r$\nЧтобы обновить её, выберите «Для всех пользователей»."
    Abort
  ${Else}
    Call Stop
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
; its folder, and to the user's otherwise. Started from the list of installed programs
; without an administrator's rights, it asks for them as the installer does.
Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $AllUsers 1
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      ${GetParameters} $1
      ClearErrors
      ${GetOptions} $1 "/Relaunched" $2
      ${If} ${Errors}
      ${AndIfNot} ${Silent}
        ; _?= must come last; the copy of the uninstaller that runs is in the
        ; temporary folder and knows the installed one's folder only from it.
        Push "_?=$INSTDIR"
        Call un.Relaunch
        Pop $0
        SetErrorLevel 1
        ${If} $0 != 1223
          SetErrorLevel 2
        ${EndIf}
        Quit
      ${EndIf}
      MessageBox MB_OK|MB_ICONSTOP \
        "Для удаления программы «${PRODUCT_NAME}», установленной для всех пользователей, нужны права администратора.$\r$\n$\r$\nЗапустите удаление от имени администратора." \
        /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Push $INSTDIR
  Call un.WaitForProgram
FunctionEnd
