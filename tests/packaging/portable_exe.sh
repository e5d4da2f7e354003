#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a Linux system's loader asks of the portable executable before a line of it runs,
# read off the file: the shared libraries it names are only those every desktop has, no
# symbol it takes from the C library is newer than glibc 2.24 (Astra Linux SE 1.6, the
# oldest system the program is meant for), it brings its own C++ runtime, and it looks for
# libraries nowhere of its own.
#
#   portable_exe.sh <euclid>
#
# Needs binutils' readelf and objdump. Prints the figures the release notes quote.
set -euo pipefail

exe=$1
# The newest C library the program may need, as "major.minor".
newest_glibc=2.24
# What every desktop's X11 session has: the C library's parts, Xlib with its XCB bridge,
# libxcb's core, fontconfig and FreeType, xkbcommon with its X11 part. D-Bus is loaded at
# run time by Qt itself when it is there, so it is no dependency.
allowed=(libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1 ld-linux-x86-64.so.2
         libX11.so.6 libX11-xcb.so.1 libxcb.so.1 libfontconfig.so.1 libfreetype.so.6
         libxkbcommon.so.0 libxkbcommon-x11.so.0)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

dynamic=$(readelf --dynamic --wide "$exe")
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic")
[ -n "$needed" ] || fail "no NEEDED entries: not a dynamically linked ELF file?"
echo "NEEDED: $(tr '\n' ' ' <<<"$needed")"
for lib in $needed; do
  [[ " ${allowed[*]} " == *" $lib "* ]] || fail "needs $lib, which not every desktop has"
done
for lib in libstdc++.so.6 libgcc_s.so.1 libdbus-1.so.3; do
  grep -qxF "$lib" <<<"$needed" && fail "needs $lib"
done
grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic" && fail "has a search path of its own: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"

# Every versioned symbol the executable takes from a shared library. The loader refuses
# to start it where the C library lacks any one of the glibc versions named, so each
# symbol of a version newer than the goal is named, with its version. A version that is
# not a number (GLIBC_PRIVATE) is no system's promise, and fails as well.
symbols=$(objdump --dynamic-syms "$exe")
versioned=$(grep -o 'GLIBC_[0-9A-Z][0-9A-Z.]* *)\? *[^ ]*$' <<<"$symbols" |
  sed 's/^GLIBC_\([^ )]*\)[ )]*\(.*\)$/\1 \2/' | sort -u || true)
[ -n "$versioned" ] || fail "takes no versioned symbol from the C library: not the program?"
echo "glibc versions needed: $(cut -d' ' -f1 <<<"$versioned" | sort -uV | sed 's/^/GLIBC_/' | tr '\n' ' ')"
newer=()
while read -r version name; do
  if ! [[ $version =~ ^[0-9][0-9.]*$ ]] ||
     [ "$(printf '%s\n%s\n' "$version" "$newest_glibc" | sort -V | tail -n 1)" != "$newest_glibc" ]; then
    newer+=("$name@GLIBC_$version")
  fi
done < <(sort -k1,1V -k2,2 <<<"$versioned")
if [ ${#newer[@]} -eq 0 ]; then
  pass "needs glibc $newest_glibc at most"
else
  fail "needs symbols newer than glibc $newest_glibc: ${newer[*]}"
fi
cxx=$(grep -Eo '(GLIBCXX|CXXABI)_[0-9.]+' <<<"$symbols" | sort -u | tr '\n' ' ' || true)
if [ -z "$cxx" ]; then
  pass "takes nothing from a shared C++ runtime"
else
  fail "takes C++ runtime symbols: $cxx"
fi

echo "size: $(stat -c %s "$exe") bytes"
echo "$failures failed"
[ "$failures" -eq 0 ]
