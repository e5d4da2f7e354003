# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the builds that link Qt statically, the Windows program's (scripts/windows.sh)
# and the portable Linux one's (scripts/portable.sh): the options both start from, and
# Debian's source packages, Qt's first among them, fetched once into a cache both read.
# Meant to be sourced after setup.sh, not run.

# Only what the program and its tests use: Core, Gui, Widgets and Test; the platform
# plug-in; the Fusion style; accessibility. These are the Windows build's; the portable
# build adds what Linux needs on top (later settings win). On Windows, OpenGL stays Qt's
# dynamic one: switching it off breaks the Windows platform plug-in of 6.4, and so does
# switching Direct2D off (Gui then leaves out the DirectWrite font database the plug-in
# still calls). Every library Qt bundles is the bundled one, so the licences shipped with
# the program are exactly Qt's source package's.
EUCLID_QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DFEATURE_optimize_size=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_accessibility=ON
  -DFEATURE_style_fusion=ON
  -DFEATURE_style_windowsvista=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_androiddeployqt=OFF
  # The Windows plug-in's tablet support needs Wacom's wintab.h, which Debian's source
  # package leaves out (its licence permits no changes); pens still work as pointers.
  -DFEATURE_tabletevent=OFF
  # Nor is what nothing here uses built, so that it is not linked into the exe either:
  # Fusion and the common style reach every widget class they know of, and a class's
  # code comes with it. FreeType serves only the offscreen platform, which the tests do
  # not use on Windows; the MIME database came in through QIcon::addFile alone. The main
  # window, its tool bar and its menu bar stay: Widgets' compatibility file of 6.4 needs
  # their headers whatever the features say.
  -DFEATURE_freetype=OFF
  -DFEATURE_mimetype=OFF
  -DFEATURE_sha3_fast=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_undocommand=OFF
  -DFEATURE_undostack=OFF
  -DFEATURE_undogroup=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_systemtrayicon=OFF
  -DFEATURE_style_stylesheet=OFF
  -DFEATURE_graphicsview=OFF
  -DFEATURE_graphicseffect=OFF
  -DFEATURE_dockwidget=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_statusbar=OFF
  -DFEATURE_toolbox=OFF
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_fontcombobox=OFF
  -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_colordialog=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_filedialog=OFF
  -DFEATURE_fscompleter=OFF
  -DFEATURE_progressdialog=OFF
  -DFEATURE_inputdialog=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_wizard=OFF
  -DFEATURE_undoview=OFF
  -DFEATURE_columnview=OFF
  -DFEATURE_datawidgetmapper=OFF
  -DFEATURE_treewidget=OFF
  -DFEATURE_tablewidget=OFF
  -DFEATURE_listwidget=OFF
  -DFEATURE_treeview=OFF
  -DFEATURE_tableview=OFF
  # Nor the combo box, the completer, the item model they use, gestures and kinetic
  # scrolling, or CSS in rich text: the window shows none of them, and they were 0.55 MB
  # of the exe. The item views stay (6.4's common style does not compile without them),
  # and so does the file system model (Qt's own OpenGL widgets include its header).
  -DFEATURE_combobox=OFF
  -DFEATURE_completer=OFF
  -DFEATURE_standarditemmodel=OFF
  -DFEATURE_gestures=OFF
  -DFEATURE_scroller=OFF
  -DFEATURE_cssparser=OFF
  # Direct2D stays for the DirectWrite font database (above), but its own platform plug-in,
  # which would be built beside the Windows one and never linked, is not.
  -DFEATURE_direct2d1_1=OFF
)

# The Debian source package and version of the installed host tools: the Windows build
# needs its host tools at exactly Qt's own version, and the portable one is built from the
# same source.
euclid_qt_source_version() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' qt6-base-dev-tools
}

# euclid_cache_folder NAME GIVEN: the folder GIVEN names, or else /var/cache/NAME for root
# and ~/.cache/NAME for anyone else (their home from the user database when the
# environment names none).
euclid_cache_folder() {
  if [ -n "$2" ]; then
    echo "$2"
  elif [ "$(id -u)" -eq 0 ]; then
    echo "/var/cache/$1"
  else
    local home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
    echo "${XDG_CACHE_HOME:-$home/.cache}/$1"
  fi
}

# euclid_source_cache: where the source packages are kept once fetched (EUCLID_SOURCE_CACHE,
# default /var/cache/euclid-sources for root, ~/.cache/euclid-sources otherwise).
euclid_source_cache() {
  euclid_cache_folder euclid-sources "${EUCLID_SOURCE_CACHE:-}"
}

# euclid_source_fetch PACKAGE VERSION DEST: Debian 12's source package PACKAGE at VERSION,
# unpacked into DEST. The files are fetched into the source cache the first time, through
# a private apt configuration (its own sources list, lists and cache), so the machine's apt
# sources stay as they are; apt checks them against the archive's signed index, and
# dpkg-source checks them against the .dsc while unpacking.
euclid_source_fetch() {
  local pkg=$1 ver=$2 dest=$3
  local dir
  dir=$(euclid_source_cache)/$pkg
  local dsc=$dir/${pkg}_${ver#*:}.dsc
  if [ ! -f "$dsc.fetched" ]; then
    mkdir -p "$dir/apt/lists/partial" "$dir/apt/archives/partial"
    # The installed tools may come from a point release's updates or from a security
    # update: their source is in that suite.
    cat >"$dir/apt/sources.list" <<'SOURCES'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
SOURCES
    local apt=(apt-get -q
      -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
      -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt"
      -o Dir::Cache::archives="$dir/apt/archives" -o Debug::NoLocking=1
      -o APT::Sandbox::User=root)
    "${apt[@]}" update >/dev/null
    (cd "$dir" && "${apt[@]}" source --download-only "$pkg=$ver")
    touch "$dsc.fetched"
  fi
  rm -rf "$dest"
  mkdir -p "$(dirname "$dest")"
  dpkg-source --no-copy -x "$dsc" "$dest"
}

# euclid_round_here MODE ROUND PROGRAM WHY: nothing when WHY is empty; otherwise PROGRAM
# cannot be built on this system, for WHY: CI's round (MODE test) is skipped with one line
# saying so, and anything else stops.
euclid_round_here() {
  local mode=$1 round=$2 program=$3 why=$4
  [ -z "$why" ] && return 0
  if [ "$mode" = test ]; then
    echo "$round round skipped: $why"
    exit 0
  fi
  echo "$program cannot be built here: $why" >&2
  exit 1
}

# euclid_qt_source WORK: Qt's source at the host tools' version in WORK/src/qtbase, for a
# build in WORK/build. It is unpacked once; an unpacking that was cut short is done again,
# and the build then starts afresh.
euclid_qt_source() {
  local work=$1 pkg ver
  [ -f "$work/src/fetched" ] && return 0
  rm -rf "$work/src" "$work/build"
  read -r pkg ver < <(euclid_qt_source_version)
  euclid_source_fetch "$pkg" "$ver" "$work/src/qtbase"
  touch "$work/src/fetched"
}

# euclid_qt_keep_licences SRC DEST [RECORD...]: the licence texts of Qt and of what it
# bundles, with a README.txt naming each (cmake/windows/qt-licences.cmake), kept with the build because
# the source is removed once it is built. The records are those of the modules and
# plug-ins built here and the bundled libraries they link; Qt's other records are of code
# only other systems or switched-off features build (FreeType, and md4c for Markdown).
# A build adds the records of what only it links as RECORDs.
euclid_qt_keep_licences() {
  local src=$1 dest=$2 pkg ver
  shift 2
  read -r pkg ver < <(euclid_qt_source_version)
  local records=(
    src/corelib/text src/corelib/kernel src/corelib/tools src/gui/painting src/gui/text
    src/gui/opengl src/testlib/3rdparty
    src/3rdparty/zlib src/3rdparty/pcre2 src/3rdparty/double-conversion
    src/3rdparty/harfbuzz-ng src/3rdparty/libpng
    src/3rdparty/tinycbor src/3rdparty/easing src/3rdparty/icc src/3rdparty/blake2
    src/3rdparty/md4 src/3rdparty/md5 src/3rdparty/rfc6234 src/3rdparty/sha1
    src/3rdparty/sha3 "$@"
  )
  local IFS=';'
  cmake -DSOURCE="$src" -DDEST="$dest" -DPACKAGE="$pkg" -DVERSION="$ver" \
    -DRECORDS="${records[*]}" -P "$EUCLID_ROOT/cmake/windows/qt-licences.cmake"
}

