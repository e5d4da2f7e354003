; SPDX-License-Identifier: GPL-3.0-or-later
; setup.exe's choice of the kind of installation (resources/windows/install-mode.nsh) as a
; program of its own: the facts come from its command line instead of from Windows, and
; what it decided goes to a file, as "<verdict> <mode> <newer version>".
;
;   install-mode.exe /option=<AllUsers|CurrentUser|both|> /chosen=... /silent=0|1
;                    /system=0|1 /admin=0|1 /relaunched=0|1 /user=<version> /machine=...
;                    /msi=0|1 /own=<version> /out=<file>
;
; With /relaunch=<code> it starts itself again as the installer does for the rights
; (Relaunch), and the one started ends with <code> when it was told /Relaunched.
;
;   makensis -INPUTCHARSET UTF8 -DEUCLID_OUTFILE=install-mode.exe install_mode.nsi
Unicode true
Target amd64-unicode
SetCompressor zlib
SilentInstall silent
RequestExecutionLevel user
OutFile "${EUCLID_OUTFILE}"
Name "install-mode"

!include "FileFunc.nsh"
!include "${__FILEDIR__}/../../../resources/windows/install-mode.nsh"
!insertmacro EUCLID_RELAUNCH ""

!macro FACT name var
  ClearErrors
  ${GetOptions} $R0 "/${name}=" ${var}
  ${If} ${Errors}
    MessageBox MB_OK "no /${name}=" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

Section
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/relaunch=" $R1
  ${IfNot} ${Errors}
    ClearErrors
    ${GetOptions} $R0 "/Relaunched" $R2
    ${IfNot} ${Errors}
      SetErrorLevel $R1
      Quit
    ${EndIf}
    Push "/relaunch=$R1"
    Call Relaunch
    Pop $R2
    MessageBox MB_OK "not started again: error $R2" /SD IDOK
    SetErrorLevel 99
    Quit
  ${EndIf}
  !insertmacro FACT option $EuclidOption
  !insertmacro FACT chosen $EuclidChosen
  !insertmacro FACT silent $EuclidSilent
  !insertmacro FACT system $EuclidSystem
  !insertmacro FACT admin $EuclidAdmin
  !insertmacro FACT relaunched $EuclidRelaunched
  !insertmacro FACT user $EuclidUserVersion
  !insertmacro FACT machine $EuclidMachineVersion
  !insertmacro FACT msi $EuclidMsi
  !insertmacro FACT own $EuclidOwnVersion
  !insertmacro FACT out $R1
  Call EuclidDecide
  FileOpen $R2 $R1 w
  FileWrite $R2 "$EuclidVerdict $EuclidMode $EuclidNewer"
  FileClose $R2
SectionEnd
