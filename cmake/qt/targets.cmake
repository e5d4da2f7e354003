# SPDX-License-Identifier: GPL-3.0-or-later
# What each static Qt is (cmake/qt/StaticQt.cmake builds them): the features every one of
# them has, and each target's few differences beside them. Meant to be included by the
# driver, which has EUCLID_QT_SYSROOT set for the targets built against another root.

# Only what the program and its tests use: Core, Gui, Widgets and Test; the platform
# plug-in; the Fusion style; accessibility. Every library Qt bundles is the bundled one,
# so the licences shipped with the program are exactly Qt's source package's.
set(EUCLID_QT_FEATURES
  optimize_size=ON
  accessibility=ON
  style_fusion=ON
  network=OFF
  sql=OFF
  dbus=OFF
  printsupport=OFF
  concurrent=OFF
  xml=OFF
  imageformatplugin=OFF
  gif=OFF
  ico=OFF
  jpeg=OFF
  vulkan=OFF
  zstd=OFF
  system_zlib=OFF
  system_png=OFF
  system_freetype=OFF
  system_harfbuzz=OFF
  system_pcre2=OFF
  system_doubleconversion=OFF
  androiddeployqt=OFF
  # Tablet support on Windows needs Wacom's wintab.h, which Debian's source package leaves
  # out (its licence permits no changes); pens still work as pointers, on Linux too.
  tabletevent=OFF
  # Nor is what nothing here uses built, so that it is not linked into the program either:
  # Fusion and the common style reach every widget class they know of, and a class's code
  # comes with it. FreeType serves only the offscreen platform on Windows, which its tests
  # do not use; the MIME database came in through QIcon::addFile alone. The main window,
  # its tool bar and its menu bar stay: Widgets' compatibility file of 6.4 needs their
  # headers whatever the features say.
  freetype=OFF
  mimetype=OFF
  sha3_fast=OFF
  textmarkdownreader=OFF
  textmarkdownwriter=OFF
  textodfwriter=OFF
  undocommand=OFF
  undostack=OFF
  undogroup=OFF
  movie=OFF
  pdf=OFF
  systemtrayicon=OFF
  style_stylesheet=OFF
  graphicsview=OFF
  graphicseffect=OFF
  dockwidget=OFF
  mdiarea=OFF
  statusbar=OFF
  toolbox=OFF
  calendarwidget=OFF
  datetimeedit=OFF
  keysequenceedit=OFF
  lcdnumber=OFF
  dial=OFF
  fontcombobox=OFF
  commandlinkbutton=OFF
  splashscreen=OFF
  textbrowser=OFF
  syntaxhighlighter=OFF
  colordialog=OFF
  fontdialog=OFF
  filedialog=OFF
  fscompleter=OFF
  progressdialog=OFF
  inputdialog=OFF
  errormessage=OFF
  wizard=OFF
  undoview=OFF
  columnview=OFF
  datawidgetmapper=OFF
  treewidget=OFF
  tablewidget=OFF
  listwidget=OFF
  treeview=OFF
  tableview=OFF
  # Nor the combo box, the completer, the item model they use, gestures and kinetic
  # scrolling, or CSS in rich text: the window shows none of them, and they were 0.55 MB
  # of the exe. The item views stay (6.4's common style does not compile without them),
  # and so does the file system model (Qt's own OpenGL widgets include its header).
  combobox=OFF
  completer=OFF
  standarditemmodel=OFF
  gestures=OFF
  scroller=OFF
  cssparser=OFF
)

# The records (qt_attribution.json) of the licences every build ships: those of the
# modules and plug-ins built here and of the bundled libraries they link. Qt's other
# records are of code only other systems or switched-off features build (FreeType, and
# md4c for Markdown).
set(EUCLID_QT_RECORDS
  src/corelib/text src/corelib/kernel src/corelib/tools src/gui/painting src/gui/text
  src/gui/opengl src/testlib/3rdparty
  src/3rdparty/zlib src/3rdparty/pcre2 src/3rdparty/double-conversion
  src/3rdparty/harfbuzz-ng src/3rdparty/libpng
  src/3rdparty/tinycbor src/3rdparty/easing src/3rdparty/icc src/3rdparty/blake2
  src/3rdparty/md4 src/3rdparty/md5 src/3rdparty/rfc6234 src/3rdparty/sha1
  src/3rdparty/sha3
)

# The same records in Qt 5.15's tree, which keeps some elsewhere: its text codecs (no ICU
# on Windows), the public suffix list of QUrl, the first HarfBuzz (still built into Core)
# and FreeBSD's strtoll beside the others; nothing of BLAKE2 or of src/corelib/tools.
set(EUCLID_QT5_RECORDS
  src/corelib/codecs src/corelib/io src/corelib/text src/gui/painting src/gui/text
  src/gui/opengl src/testlib/3rdparty
  src/3rdparty/zlib src/3rdparty/pcre2 src/3rdparty/double-conversion
  src/3rdparty/harfbuzz-ng src/3rdparty/harfbuzz src/3rdparty/libpng
  src/3rdparty/tinycbor src/3rdparty/easing src/3rdparty/icc src/3rdparty/freebsd
  src/3rdparty/md4 src/3rdparty/md5 src/3rdparty/rfc6234 src/3rdparty/sha1
  src/3rdparty/sha3
)

# How Qt 5.15's configure names the features above where its name is not Qt 6's: most
# are the same, and those with an underscore take a hyphen there. Print support is its
# "printer"; an empty name is a feature Qt 5.15 does not have (androiddeployqt is in
# another of its modules), which is then left out of the configure line.
set(EUCLID_QT5_FEATURE_NAMES
  style_fusion=style-fusion
  style_stylesheet=style-stylesheet
  style_windowsvista=style-windowsvista
  system_zlib=system-zlib
  system_png=system-png
  system_freetype=system-freetype
  system_harfbuzz=system-harfbuzz
  system_pcre2=system-pcre2
  system_doubleconversion=system-doubleconversion
  sha3_fast=sha3-fast
  printsupport=printer
  androiddeployqt=
)

# euclid_static_qt_target(<name> <keyword> <value>... ): one target. Its keywords:
#   HOST_TOOLS  the Debian package of the host tools (moc, rcc, uic) the build runs: Qt's
#               source package is fetched at exactly their version
#   CONFIGURE   how Qt's source is configured: cmake (Qt 6's own CMake build) or qmake
#               (Qt 5's configure script, its features named by EUCLID_QT5_FEATURE_NAMES)
#   TOOLCHAIN   the toolchain file, which the program's build uses as well
#   COMPILER    the compiler, asked for its version for the build's key
#   SYSROOT_VARIABLE  the toolchain file's variable that names EUCLID_QT_SYSROOT, if any
#   PROGRAM     the program's file, as the licences' README names it
#   FIRST       a target built before all others: what a new compiler breaks first
#   FEATURES    name=ON|OFF on top of EUCLID_QT_FEATURES (a name there takes the new value)
#   SETTINGS    other cache settings of Qt's configure (cmake), or its other options and
#               assignments (qmake)
#   RECORDS     the licence records of what only this target links, beside
#               EUCLID_QT_RECORDS (cmake) or EUCLID_QT5_RECORDS (qmake)
function(euclid_static_qt_target name)
  set(one HOST_TOOLS CONFIGURE TOOLCHAIN COMPILER SYSROOT_VARIABLE PROGRAM FIRST)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "${one}" "FEATURES;SETTINGS;RECORDS")
  foreach(key IN LISTS one ITEMS FEATURES SETTINGS RECORDS)
    set_property(GLOBAL PROPERTY euclid_qt_${name}_${key} "${arg_${key}}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY euclid_qt_targets ${name})
endfunction()

set(euclid_qt_common_settings
  CMAKE_BUILD_TYPE=Release BUILD_SHARED_LIBS=OFF QT_BUILD_EXAMPLES=OFF QT_BUILD_TESTS=OFF)

# 64-bit Windows 10 and 11, cross-built with Debian's MinGW-w64. OpenGL stays Qt's dynamic
# one: switching it off breaks the Windows platform plug-in of 6.4, and so does switching
# Direct2D off (Gui then leaves out the DirectWrite font database the plug-in still calls).
# Direct2D's own platform plug-in, which would be built beside the Windows one and never
# linked, is not built.
euclid_static_qt_target(windows-x64
  HOST_TOOLS qt6-base-dev-tools
  CONFIGURE cmake
  TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/../windows/mingw-w64.cmake
  COMPILER x86_64-w64-mingw32-g++-posix
  PROGRAM euclid.exe
  FIRST QWindowsIntegrationPlugin
  FEATURES style_windowsvista=OFF direct2d1_1=OFF
  SETTINGS ${euclid_qt_common_settings})

# The portable Linux program, built against the Debian 11 root of scripts/portable.sh with
# the root's compiler: the X11 platform plug-in with Xlib, the system's fontconfig and
# FreeType, and D-Bus for accessibility's AT-SPI bridge and the input methods, loaded at
# run time when the desktop has it. Nothing else of the system: no OpenGL (the window is
# drawn by the raster engine), GLib, ICU, GTK, session management or input devices of a
# console. The X11 plug-in handles touchpad gestures whatever the features say.
# It is to start with glibc 2.24 although the root has 2.31: no renameat2 or statx (2.28;
# a rename that must not replace a file goes by link and unlink instead, and files' birth
# times are not read), no getentropy (2.25; random numbers come from /dev/urandom); the
# rest is done by the toolchain file's forced header, cmake/portable/glibc-2.24.h. Read
# before anything else, that header leaves precompiled headers unusable, so none is made.
euclid_static_qt_target(portable
  HOST_TOOLS qt6-base-dev-tools
  CONFIGURE cmake
  TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/../portable/toolchain.cmake
  COMPILER ${EUCLID_QT_SYSROOT}/usr/bin/g++
  SYSROOT_VARIABLE EUCLID_PORTABLE_ROOT
  PROGRAM euclid
  FEATURES
    freetype=ON system_freetype=ON fontconfig=ON
    dbus=ON dbus_linked=OFF accessibility_atspi_bridge=ON
    xcb=ON xcb_xlib=ON system_xcb_xinput=OFF xkbcommon=ON
    opengl=OFF egl=OFF glib=OFF icu=OFF gtk3=OFF sessionmanager=OFF
    libudev=OFF evdev=OFF libinput=OFF mtdev=OFF tslib=OFF linuxfb=OFF vnc=OFF eglfs=OFF
    journald=OFF system_libb2=OFF
    gestures=ON
    renameat2=OFF statx=OFF getentropy=OFF
  SETTINGS ${euclid_qt_common_settings} INPUT_opengl=no BUILD_WITH_PCH=OFF
  # the X11 input extension's protocol code that Qt bundles
  RECORDS src/3rdparty/xcb)

# Windows 7, 8 and 8.1, and 32-bit Windows 10: Qt 5.15, the last Qt that runs there,
# cross-built with Debian's i686 MinGW-w64. Qt 5's configure always builds its own moc,
# rcc and uic for this machine beside the libraries, and the program's build runs those;
# the host tools' package only names the source. The compilers are named in full, as the
# toolchain file names them, so that MinGW's other thread model, should it be installed
# and chosen as the default, is not taken. OpenGL is the system's opengl32.dll, which
# every Windows has: Qt 5's dynamic OpenGL needs EGL's headers, which only ANGLE brings,
# and neither Qt builds ANGLE; the window is drawn by the raster engine anyway. Direct2D
# stays on: Qt 5 builds its DirectWrite font engine only with it, and without that engine
# every face goes through GDI, whose letters are rounded to whole pixels whatever hinting
# the program asks for, so captions come out wider than under Qt 6. Direct2D 1.1 is off,
# which leaves out Direct2D's own platform plug-in: it compiles the Windows plug-in's
# sources again, its tablet code among them, and so needs the wintab.h that Debian's
# tarball lacks. Qt 5.15 compiles with SSE2 on x86, which every processor that
# runs Windows 8 has, and all but the very first ones Windows 7 was installed on.
euclid_static_qt_target(windows-x86
  HOST_TOOLS qtbase5-dev-tools
  CONFIGURE qmake
  TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/../windows/mingw-w64-i686.cmake
  COMPILER i686-w64-mingw32-g++-posix
  PROGRAM euclid.exe
  FEATURES style_windowsvista=OFF direct2d1_1=OFF
  SETTINGS
    -static -release -opensource -confirm-license -nomake examples -nomake tests
    -xplatform win32-g++ -device-option CROSS_COMPILE=i686-w64-mingw32-
    QMAKE_CC=i686-w64-mingw32-gcc-posix QMAKE_CXX=i686-w64-mingw32-g++-posix
    QMAKE_LINK=i686-w64-mingw32-g++-posix QMAKE_LINK_C=i686-w64-mingw32-gcc-posix
    -opengl desktop -no-icu)
