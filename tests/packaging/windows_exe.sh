#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows reads off euclid.exe before a line of it runs, checked on the file itself:
# that it needs no DLL beside it (only Windows' own), that it is a GUI program (no console
# window), and that its manifest, version information and icon are the ones built in.
# Either build: the x64 one of Windows 10 and 11, or the 32-bit one of Windows 7 and later,
# whose manifest names its processor and those systems too.
#
#   windows_exe.sh <euclid.exe> <folder of the icon PNGs> <version> <year of its changelog entry>
#
# Needs MinGW-w64's objdump and icoutils' wrestool and icotool.
set -euo pipefail

exe=$1
icons=$2
version=$3
year=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

case $(file -b "$exe") in
  *x86-64*)
    tools=x86_64-w64-mingw32 processor=amd64
    systems=('{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}') ;;
  *Intel\ 80386* | *Intel\ i386*)
    # Windows 10 and 11, 7, 8 and 8.1
    tools=i686-w64-mingw32 processor=x86
    systems=('{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}'
             '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' '{1f676c76-80e1-4239-95bb-83d0f6d0da78}') ;;
  *) echo "$exe: not a Windows exe this check knows" >&2; exit 2 ;;
esac
"$tools-objdump" -p "$exe" >"$work/headers"

# Every DLL the exe imports must be one that every Windows 10 and 11 has: a MinGW runtime
# (libstdc++-6.dll, libgcc_s_seh-1.dll or libgcc_s_dw2-1.dll, libwinpthread-1.dll) or a
# Qt DLL would have to be
# carried beside it. The api-ms-win-core-* names are API sets, which the loader of Windows
# 8 and later maps to its own DLLs (Qt's WinRT helpers use two of them).
system_dlls=(advapi32 authz comdlg32 d3d11 d3d12 d3d9 dwmapi dwrite dxgi gdi32 imm32
  kernel32 msvcrt netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv
  uxtheme version winmm ws2_32 wtsapi32)
mapfile -t imports < <(sed -n 's/^\tDLL Name: //p' "$work/headers" | tr '[:upper:]' '[:lower:]' |
  sed 's/\.dll$//' | sort -u)
[ "${#imports[@]}" -gt 0 ] || fail "no imported DLL found: not a PE file?"
foreign=
for dll in "${imports[@]}"; do
  case " ${system_dlls[*]} " in
    *" $dll "*) ;;
    *) [[ $dll == api-ms-win-core-* ]] || foreign="$foreign $dll.dll" ;;
  esac
done
if [ -z "$foreign" ]; then
  pass "imports only Windows' own DLLs: ${imports[*]}"
else
  fail "imports DLLs that are not Windows' own:$foreign"
fi

# Subsystem 2 is the Windows GUI; 3 would open a console beside the window.
if grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' "$work/headers"; then
  pass "GUI subsystem"
else
  fail "not the GUI subsystem: $(grep '^Subsystem' "$work/headers")"
fi

# The manifest (resource type 24).
if wrestool -x -R -t 24 "$exe" >"$work/manifest" 2>/dev/null && [ -s "$work/manifest" ]; then
  for want in 'PerMonitorV2' 'true/pm' "${systems[@]}" \
              "processorArchitecture=\"$processor\"" \
              'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
              'level="asInvoker"'; do
    if grep -Fq "$want" "$work/manifest"; then pass "manifest has $want"; else fail "manifest lacks $want"; fi
  done
else
  fail "no manifest"
fi

# The version information (type 16) holds its texts in UTF-16.
if wrestool -x -R -t 16 "$exe" >"$work/version" 2>/dev/null && [ -s "$work/version" ]; then
  iconv -f UTF-16LE -t UTF-8 "$work/version" 2>/dev/null | tr '\0' '\n' >"$work/version.txt" || true
  for want in 'Алгоритм Евклида' 'Пошаговая демонстрация алгоритма Евклида' "$version" \
              'GNU GPL' "© $year Разработчики программы «Алгоритм Евклида»"; do
    if grep -Fq "$want" "$work/version.txt"; then pass "version information has $want"; else fail "version information lacks $want"; fi
  done
else
  fail "no version information"
fi

# The icon (group icon, type 14): every drawn size of the PNGs.
wanted=$(for png in "$icons"/euclid-*.png; do
           n=${png##*/euclid-}; echo "${n%.png}"
         done | sort -n | tr '\n' ' ')
if wrestool -x -t 14 "$exe" >"$work/icon.ico" 2>/dev/null && [ -s "$work/icon.ico" ]; then
  got=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
  if [ "$got" = "$wanted" ]; then pass "icon in sizes $got"; else fail "icon in sizes [$got], not [$wanted]"; fi
else
  fail "no icon"
fi

[ "$failures" -eq 0 ]
