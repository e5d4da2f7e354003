# SPDX-License-Identifier: GPL-3.0-or-later
# Who the program is and where it lives, in one place: software centres match the AppStream
# id, the developer id and the home page against each other, so every file that names one
# of them takes it from here. Read by CMakeLists.txt and by cmake/changelog.cmake, also when
# that runs as a script without a configured build.

# The AppStream id, which is also the desktop entry's name and the name the program gives
# the desktop for its windows (src/platform/linux.cpp).
set(EUCLID_APP_ID "io.github.euclid_demo")
set(EUCLID_NAME "Euclid's algorithm")
set(EUCLID_NAME_RU "Алгоритм Евклида")

set(EUCLID_DEVELOPER_ID "io.github.euclid_demo")
# The publisher, as every place that names one shows it: the installers, the MSI, the
# list of installed programs, the exe's version information, AppStream and Debian's
# copyright and Maintainer field. In Russian, as the program is: none of these fields
# needs ASCII (makensis, which cannot take it on its command line, reads it from a file
# that cmake/windows/installer-files.cmake writes).
set(EUCLID_DEVELOPER_NAME "Разработчики программы «${EUCLID_NAME_RU}»")
set(EUCLID_CONTACT "${EUCLID_DEVELOPER_NAME} <developers@euclid-demo.org>")

# The home is also where the source is browsed.
set(EUCLID_HOMEPAGE "https://github.com/euclid-demo/euclid")
set(EUCLID_BUGTRACKER "${EUCLID_HOMEPAGE}/issues")
# The committed files of one tag, as software centres download them: the screenshots are
# taken from the release's own tree, so that they show that release's window.
set(EUCLID_RAW_URL "https://raw.githubusercontent.com/euclid-demo/euclid")
