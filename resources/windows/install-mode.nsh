; SPDX-License-Identifier: GPL-3.0-or-later
; For whom setup.exe installs, and whether it may: EuclidDecide, one function of what the
; installer found out, with no call to Windows in it, so that tests/e2e/wine/install_mode.sh
; can give it every situation a school meets, including those Wine cannot stage (run as
; SYSTEM, an administrator without elevated rights); and Relaunch, by which the installer
; gets the rights for all users, which the same test runs under Wine.
;
; In (set before the call):
;   $EuclidOption          "AllUsers", "CurrentUser", "both" or "" (the command line)
;   $EuclidChosen          "AllUsers" or "CurrentUser" as chosen on the page, or ""
;   $EuclidSilent          1 under /S
;   $EuclidSystem          1 when running as Windows' own account SYSTEM
;   $EuclidAdmin           1 with an administrator's rights (elevated, where UAC is on)
;   $EuclidRelaunched      1 when this installer started itself again to get them
;   $EuclidUserVersion     the version this user has installed for themselves, or ""
;   $EuclidMachineVersion  the version setup.exe installed for all users, or ""
;   $EuclidMsi             1 when the MSI package has installed the program
;   $EuclidOwnVersion      this installer's version
; Out:
;   $EuclidMode     "AllUsers" or "CurrentUser": the kind to install, or with "ask" the
;                   one the page starts with
;   $EuclidVerdict  "install"; "ask" (the page decides); "elevate" (start again with an
;                   administrator's rights, through UAC); or the exit code to stop with:
;                   2 no rights, 4 a newer version is installed, 5 the MSI installed the
;                   program, 6 installed for all users while one user's is asked for
;   $EuclidNewer    with 4: the newer version found

!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"

Var EuclidOption
Var EuclidChosen
Var EuclidSilent
Var EuclidSystem
Var EuclidAdmin
Var EuclidRelaunched
Var EuclidUserVersion
Var EuclidMachineVersion
Var EuclidMsi
Var EuclidOwnVersion
Var EuclidMode
Var EuclidVerdict
Var EuclidNewer

!macro EUCLID_IF_NEWER version
  ${If} $EuclidVerdict == ""
  ${AndIf} "${version}" != ""
    ${VersionCompare} "${version}" "$EuclidOwnVersion" $R9
    ${If} $R9 == 1
      StrCpy $EuclidNewer "${version}"
      StrCpy $EuclidVerdict 4
    ${EndIf}
  ${EndIf}
!macroend

Function EuclidDecide
  Push $R9
  StrCpy $EuclidVerdict ""
  StrCpy $EuclidNewer ""

  ; The MSI's installation belongs to whoever deployed it, often a tool that puts it
  ; back when it goes missing: setup.exe neither replaces nor doubles it.
  ${If} $EuclidMsi == 1
    StrCpy $EuclidVerdict 5
  ${ElseIf} $EuclidOption == "both"
    StrCpy $EuclidVerdict 2
  ${EndIf}

  ${If} $EuclidChosen != ""
    StrCpy $EuclidMode $EuclidChosen
  ${ElseIf} $EuclidOption != ""
    StrCpy $EuclidMode $EuclidOption
  ${ElseIf} $EuclidSystem == 1
    ; SYSTEM's own profile is no user's: a deployment tool or a start-up script means
    ; the computer.
    StrCpy $EuclidMode "AllUsers"
  ${Else}
    ; An earlier installation keeps its kind.
    ${If} $EuclidUserVersion == ""
    ${AndIf} $EuclidMachineVersion != ""
      StrCpy $EuclidMode "AllUsers"
    ${Else}
      StrCpy $EuclidMode "CurrentUser"
    ${EndIf}
    ${If} $EuclidSilent != 1
    ${AndIf} $EuclidVerdict == ""
      StrCpy $EuclidVerdict "ask"
    ${EndIf}
  ${EndIf}

  ${If} $EuclidVerdict == ""
    ; Both installations are replaced when the computer's is made: each must be older.
    ${If} $EuclidMode == "AllUsers"
      !insertmacro EUCLID_IF_NEWER $EuclidMachineVersion
    ${EndIf}
    !insertmacro EUCLID_IF_NEWER $EuclidUserVersion
  ${EndIf}
  ${If} $EuclidVerdict == ""
    ${If} $EuclidMode == "CurrentUser"
    ${AndIf} $EuclidMachineVersion != ""
      ; The user would see two entries in the list, each with its own Start-menu entry.
      StrCpy $EuclidVerdict 6
    ${ElseIf} $EuclidMode == "AllUsers"
    ${AndIf} $EuclidAdmin != 1
      ; Asked for once: a second time the rights were given and are still missing.
      ${If} $EuclidSilent == 1
      ${OrIf} $EuclidRelaunched == 1
        StrCpy $EuclidVerdict 2
      ${Else}
        StrCpy $EuclidVerdict "elevate"
      ${EndIf}
    ${Else}
      StrCpy $EuclidVerdict "install"
    ${EndIf}
  ${EndIf}
  Pop $R9
FunctionEnd

; Windows gives a program an administrator's rights only when it starts, and asks for
; them in its UAC window when it is started with the verb "runas": the installer (or the
; uninstaller) starts itself so with /Relaunched added to PARAMETERS, hides itself, and
; ends with the exit code of the one it started. It comes back only when the rights
; were refused (or the start failed), with the error Windows gave on the stack.
!macro EUCLID_RELAUNCH un
Function ${un}Relaunch
  Exch $R0   ; the parameters
  Push $R1
  Push $R2
  Push $R3
  ; SHELLEXECUTEINFOW of 64-bit Windows, 112 bytes, each pointer 8-aligned: the two
  ; "i 0" after nShow and dwHotKey are the padding before the next pointer.
  ; fMask 0x40 SEE_MASK_NOCLOSEPROCESS keeps the new process's handle, to wait for.
  System::Call '*(i 112, i 0x40, p $HWNDPARENT, w "runas", w "$EXEPATH", w "/Relaunched $R0", p 0, i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .R1'
  System::Call 'shell32::ShellExecuteExW(p R1) i .R2 ?e'
  Pop $R0
  ${If} $R2 != 0
    System::Call '*$R1(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .R3)'
    System::Free $R1
    HideWindow
    System::Call 'kernel32::WaitForSingleObject(p R3, i -1)'
    System::Call 'kernel32::GetExitCodeProcess(p R3, *i .R2)'
    System::Call 'kernel32::CloseHandle(p R3)'
    SetErrorLevel $R2
    Quit
  ${EndIf}
  System::Free $R1
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd
!macroend
