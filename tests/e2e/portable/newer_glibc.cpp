// SPDX-License-Identifier: GPL-3.0-or-later
// Built by the portable build like the program, but asking on purpose for three functions
// newer than glibc 2.24 that nothing there takes away: getentropy (2.25), renameat2 and
// statx (2.28). It is never run; portable_exe_refuses reads it to show that the check of
// the real executable names what a newer glibc would be needed for.
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>

int main(int argc, char **argv)
{
    unsigned char seed[16];
    if (getentropy(seed, sizeof seed) != 0)
        return 1;
    struct statx buffer;
    if (statx(AT_FDCWD, argv[0], 0, STATX_TYPE, &buffer) != 0)
        return 1;
    return argc > 2 ? renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_NOREPLACE) : 0;
}
