#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether an exe can start on Windows 7 SP1, read off its import table: the loader of an
# older Windows refuses the whole program, before a line of it runs, when a DLL it imports
# is missing or a function it imports by name is not in that DLL.
#
#   windows_imports.sh [--must-reject NAME...] <exe>
#
# Lists every imported DLL and function, then checks
#  - each DLL against those that every Windows 7 SP1 installation has;
#  - each function against what MinGW-w64's own headers declare for Windows 7
#    (_WIN32_WINNT, WINVER and NTDDI_VERSION set to it): the headers declare a function
#    only from the Windows version that has it. Windows 8 and 8.1 have all that 7 has.
# With --must-reject, the check is turned around: it passes only when the exe is refused
# for every NAME (a DLL or a function) given, which proves the check finds what it must.
#
# Needs MinGW-w64's objdump and C++ compiler of the exe's architecture.
set -euo pipefail

must_reject=()
while [ "${1:-}" = --must-reject ]; do
  must_reject+=("$2")
  shift 2
done
[ $# -eq 1 ] || { echo "usage: $0 [--must-reject NAME...] <exe>" >&2; exit 2; }
exe=$1
version=0x0601

case $(file -b "$exe") in
  *x86-64*) tools=x86_64-w64-mingw32 ;;
  *Intel\ 80386* | *Intel\ i386*) tools=i686-w64-mingw32 ;;
  *) echo "$exe: not a Windows exe this check knows" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The DLLs in System32 of every Windows 7 SP1 installation that the program's Qt may link
# to. Not among them: shcore (Windows 8.1), dcomp (8), d3d12 (10), and the API sets
# (api-ms-win-*), of which Windows 7 has only the first few.
system_dlls=(advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d9 d3d11 dnsapi dwmapi dwrite
  dxgi gdi32 imm32 iphlpapi kernel32 mpr msvcrt netapi32 ole32 oleaut32 opengl32 psapi
  secur32 setupapi shell32 shlwapi user32 userenv uxtheme version winmm winspool.drv ws2_32
  wtsapi32)

# The import table as "dll function" lines; a function imported by ordinal only is "#N".
"$tools-objdump" -p "$exe" | awk '
  /^\tDLL Name: / { dll = tolower($3); sub(/\.dll$/, "", dll); print dll, "-"; next }
  /^\tvma:/ { table = 1; next }
  /^$/ { table = 0; next }
  table && NF >= 3 { print dll, $3; next }
  table && NF == 2 { print dll, "#" $2 }
' | sort -u >"$work/imports"
[ -s "$work/imports" ] || { echo "$exe: no import table found" >&2; exit 2; }

echo "== what $exe imports"
awk '$2 == "-" { if (line) print line; line = $1 ":" ; next } { line = line " " $2 }
     END { if (line) print line }' "$work/imports"

rejected=()
while read -r dll; do
  case " ${system_dlls[*]} " in
    *" $dll "*) ;;
    *) rejected+=("$dll.dll") ;;
  esac
done < <(awk '$2 == "-" { print $1 }' "$work/imports")

# Every function by name, but the C runtime's: msvcrt.dll's exports are the same on
# Windows 7 and later, and many of those the start-up code imports (__getmainargs,
# _initterm) are declared by no header.
awk '$2 != "-" && $2 !~ /^#/ && $1 != "msvcrt" { print $2 }' "$work/imports" | sort -u \
  >"$work/functions"
n=0
{
  echo "#define WIN32_LEAN_AND_MEAN"
  echo "#include <winsock2.h>"
  echo "#include <ws2tcpip.h>"
  # The headers of what Windows 7 has, and those of the later APIs Qt 6 reaches for, so
  # that a function of those is refused for its version, not for a missing header. Not
  # the headers of the later versions of an API (dxgi1_3.h, ...): they declare their
  # functions whatever the version.
  for header in windows.h aclapi.h authz.h commdlg.h d3d9.h d3d11.h dwmapi.h dwrite.h \
                dxgi.h imm.h lm.h mmsystem.h ntsecapi.h objbase.h oleauto.h psapi.h \
                setupapi.h shellapi.h shellscalingapi.h shlobj.h shlwapi.h userenv.h \
                uxtheme.h winver.h wtsapi32.h winstring.h roapi.h; do
    echo "#include <$header>"
  done
  echo "void probe() {"
  while read -r function; do
    printf '#line %d "%s"\n  (void)&%s;\n' "$((++n))" "$function" "$function"
  done <"$work/functions"
  echo "}"
} >"$work/probe.cpp"
if ! "$tools-g++" -fsyntax-only -fmax-errors=0 -w -D_WIN32_WINNT="$version" \
     -DWINVER="$version" -DNTDDI_VERSION="${version}0000" "$work/probe.cpp" \
     2>"$work/probe.log"; then
  # Each error names the function on its "#line" as the file.
  mapfile -t undeclared < <(grep -o '^[A-Za-z_][A-Za-z0-9_]*:[0-9]*:[0-9]*: error:' \
                              "$work/probe.log" | cut -d: -f1 | sort -u)
  if [ ${#undeclared[@]} -eq 0 ]; then
    echo "the declarations' probe failed for another reason:" >&2
    head -n 20 "$work/probe.log" >&2
    exit 2
  fi
  rejected+=("${undeclared[@]}")
fi

if [ ${#must_reject[@]} -eq 0 ]; then
  if [ ${#rejected[@]} -gt 0 ]; then
    echo "FAIL: Windows 7 SP1 has none of: ${rejected[*]}" >&2
    exit 1
  fi
  echo "ok: every DLL and function is on Windows 7 SP1"
  exit 0
fi

echo "== refused for Windows 7 SP1: ${rejected[*]:-nothing}"
status=0
for name in "${must_reject[@]}"; do
  case " ${rejected[*]} " in
    *" $name "*) echo "ok: refused for $name" ;;
    *) echo "FAIL: not refused for $name" >&2; status=1 ;;
  esac
done
exit $status
