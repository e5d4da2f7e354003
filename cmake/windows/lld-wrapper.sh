#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# gcc's link step run by lld (cmake/modules/MinGWLld.cmake). gcc calls this as its -wrapper
# for each program it runs, with lld's path first: `lld-wrapper.sh LLD PROGRAM ARGS...`.
# Its linker program, collect2, would hand ARGS to MinGW's ld; lld gets them instead.
# Any other program runs as gcc asked.
lld=$1
shift
case $1 in
  */collect2) shift; exec "$lld" "$@" ;;
  *) exec "$@" ;;
esac
