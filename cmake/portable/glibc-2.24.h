/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Read by the compiler before every C and C++ file of the portable build, Qt's static
   build and the program's alike (toolchain.cmake passes it with -include), so that the
   executable built against Debian 11's glibc 2.31 asks the C library for nothing newer
   than glibc 2.24: it then starts on Astra Linux SE 1.6 as well. Each part below takes
   away one reference that would need a newer glibc; tests/packaging/portable_exe.sh
   reads the executable's symbol versions and fails on any newer one.

   The C part includes no header, so that a file's own feature macros (_GNU_SOURCE and
   the like) still come before the C library's first header. C++ has _GNU_SOURCE from
   the compiler, so its part may include the headers it needs to undo. */
#ifndef EUCLID_GLIBC_2_24_H
#define EUCLID_GLIBC_2_24_H

/* glibc 2.27 (the float ones) and 2.29 (the double ones) gave these functions new symbol
   versions when their System V error handling (matherr, _LIB_VERSION) was dropped; the
   old versions are still exported, run the same code underneath, and differ only in that
   error handling, which nothing here sets up. A reference made in a file that does not
   call the function leaves no trace in its object. */
__asm__(".symver exp,exp@GLIBC_2.2.5");
__asm__(".symver exp2,exp2@GLIBC_2.2.5");
__asm__(".symver log,log@GLIBC_2.2.5");
__asm__(".symver log2,log2@GLIBC_2.2.5");
__asm__(".symver pow,pow@GLIBC_2.2.5");
__asm__(".symver expf,expf@GLIBC_2.2.5");
__asm__(".symver exp2f,exp2f@GLIBC_2.2.5");
__asm__(".symver logf,logf@GLIBC_2.2.5");
__asm__(".symver log2f,log2f@GLIBC_2.2.5");
__asm__(".symver powf,powf@GLIBC_2.2.5");

/* With _FILE_OFFSET_BITS=64, glibc 2.28's headers turn fcntl into fcntl64, new in 2.28.
   On x86-64 the two are one function (off_t is 64 bits either way), so the reference is
   bound to fcntl's own first version. */
__asm__(".symver fcntl64,fcntl@GLIBC_2.2.5");

#ifdef __cplusplus
/* GCC 10's libstdc++ waits for a std::chrono::steady_clock deadline with
   pthread_cond_clockwait, pthread_mutex_clocklock and pthread_rwlock_clock*lock, all new
   in glibc 2.30, in code that its headers compile into every caller (Qt's QSemaphore and
   QReadWriteLock among them). Without these macros it takes its other path, which waits
   on the system clock and checks the steady one on waking, as it does on any older C
   library. Its configuration header is included once and guarded, so they stay undone. */
#include <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_COND_CLOCKWAIT
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK

/* Qt 6.4 reads files' metadata with statx (glibc 2.28) wherever the headers define
   STATX_BASIC_STATS, whatever its statx feature says, and falls back to stat and lstat
   where it is not defined, as it does on Android. Only the file's birth time, which
   nothing here asks for, is lost. */
#include <sys/stat.h>
#undef STATX_BASIC_STATS
#endif

#endif
