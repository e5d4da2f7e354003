#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where start-up goes: the program's run to its first frame beside the bare window's, in
# instructions, phase by phase, from one callgrind run of each.
#
#   bash bench/startup_breakdown.sh BUILD_DIR [offscreen|xcb]
#
# BUILD_DIR is a benchmark build (scripts/bench.sh makes build-bench/). Instruction counts
# do not move with the machine's load, so this is the measure to judge a cut by on a busy
# machine; they leave out page faults, library loading from disk and waiting for the X
# server, which the wall-clock figures of bench_startup hold. Each row is the inclusive
# count of the named function (what it and everything it calls executed); "calls" counts
# how often it ran. The callgrind files stay in BUILD_DIR/breakdown-PLATFORM-*.out for
# callgrind_annotate.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [offscreen|xcb]}
platform=${2:-offscreen}
bin="$build/bench"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=$platform

profile() {
  local out="$build/breakdown-$platform-$1.out"
  local run=(valgrind --tool=callgrind --callgrind-out-file="$out" "$bin/$2")
  if [ "$platform" = xcb ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" >/dev/null 2>&1
  else
    "${run[@]}" >/dev/null 2>&1
  fi
  # One line per function: inclusive instructions, calls, name.
  callgrind_annotate --inclusive=yes --tree=caller --threshold=100 "$out" 2>/dev/null |
    awk '
      /PROGRAM TOTALS/ { gsub(",", "", $1); print $1 "\t1\tPROGRAM TOTALS"; next }
      /^ *[0-9,]+ .* < / { line = $0; n = 0
                           if (match(line, /\([0-9]+x\)/)) n = substr(line, RSTART + 1, RLENGTH - 3)
                           calls += n; next }
      /^ *[0-9,]+ .* \* / { ir = $1; gsub(",", "", ir); name = $0
                            sub(/^.*\*  [^:]*:/, "", name); sub(/ \[.*$/, "", name)
                            print ir "\t" calls "\t" name; calls = 0; next }
      /^$/ { calls = 0 }'
}

profile program bench_program_window >"$runtime/program"
profile bare bench_bare_window >"$runtime/bare"

# count FILE FUNCTION [calls]: the function's inclusive instructions (or its calls).
count() {
  awk -F '\t' -v f="$2" -v what="${3:-ir}" '
    $3 == f { if (what == "calls") v += $2; else v += $1; found = 1 }
    END { print found ? v : 0 }' "$1"
}

m() { awk -v v="$1" 'BEGIN { printf "%.2f", v / 1e6 }'; }

row() { # row LABEL PROGRAM_IR BARE_IR [NOTE]
  local diff=$(($2 - $3))
  printf '| %s | %s | %s | %s | %s |\n' "$1" "$(m "$2")" "$(m "$3")" "$(m "$diff")" "${4:-}"
}

p() { count "$runtime/program" "$1" "${2:-ir}"; }
b() { count "$runtime/bare" "$1" "${2:-ir}"; }
calls() { echo "$(p "$1" calls) / $(b "$1" calls) calls"; }

P_TOTAL=$(p "PROGRAM TOTALS"); B_TOTAL=$(b "PROGRAM TOTALS")
P_BELOW=$(p "__libc_start_main@@GLIBC_2.34"); B_BELOW=$(b "__libc_start_main@@GLIBC_2.34")
P_MAIN=$(p "main"); B_MAIN=$(b "main")
P_APP=$(p "QApplication::QApplication(int&, char**, int)")
B_APP=$(b "QApplication::QApplication(int&, char**, int)")
P_STYLE=$(($(p "QStyleFactory::create(QString const&)") + $(p "QApplication::setStyle(QStyle*)")))
P_PALETTE=$(p "QApplication::setPalette(QPalette const&, char const*)")
P_FACES=$(p "Faces::Resolve()"); B_FACES=$(b "Faces::Resolve()")
P_APPFONT=$(p "QApplication::setFont(QFont const&, char const*)")
P_SETUP=$(p "SetUpApplication(QApplication&)")
P_FORM=$(p "TForm1::TForm1(QWidget*)")
B_FORM=$(($(b "QLabel::QLabel(QString const&, QWidget*, QFlags<Qt::WindowType>)") \
  + $(b "QWidget::setFont(QFont const&)") + $(b "QWidget::setFixedSize(int, int)") \
  + $(b "QLabel::setAlignment(QFlags<Qt::AlignmentFlag>)")))
P_PAGE1=$(p "TForm1::CreateDemonstrationPage()")
P_BAR=$(p "TForm1::CreateButtonBar()")
P_GLYPHS=$(p "LoadGlyph(QString const&)")
P_CODE=$(p "TForm1::CreateCodeArea()")
P_MEMORY=$(p "TForm1::CreateMemoryArea()")
P_PAGE2=$(p "TForm1::CreateListingPage()")
P_CREATE=$(p "TForm1::FormCreate(QObject*)")
P_ICON=$(p "AfterFirstFrame(QWidget*, std::function<void ()>)")
P_TABS=$(p "QTabWidget::QTabWidget(QWidget*)")
P_SHOW=$(p "QWidget::show()"); B_SHOW=$(b "QWidget::show()")
P_FRAME=$(p "FirstFrameProbe::eventFilter(QObject*, QEvent*)")
B_FRAME=$(b "FirstFrameProbe::eventFilter(QObject*, QEvent*)")
P_EXEC=$(p "QApplication::exec()"); B_EXEC=$(b "QApplication::exec()")
P_XICON=$(p "QXcbWindow::setWindowIcon(QIcon const&)")
B_XICON=$(b "QXcbWindow::setWindowIcon(QIcon const&)")
P_AFTER=$(($(p "TForm1::~TForm1()") + $(p "QApplication::~QApplication()") + $(p "exit")))
B_AFTER=$(($(b "QLabel::~QLabel()") + $(b "QApplication::~QApplication()") + $(b "exit")))

echo
echo "Start-up on $platform, instructions to the first frame (millions; callgrind):"
echo
echo "| phase | program | bare window | difference | |"
echo "|---|---|---|---|---|"
row "libraries loaded and linked, before main" $((P_TOTAL - P_BELOW)) $((B_TOTAL - B_BELOW))
row "static initialisers (resources) and exit" $((P_BELOW - P_MAIN)) $((B_BELOW - B_MAIN))
row "QApplication (platform plug-in)" "$P_APP" "$B_APP"
row "style (Fusion)" "$P_STYLE" 0
row "palette" "$P_PALETTE" 0
row "faces (font database, Wine's Tahoma)" "$P_FACES" "$B_FACES"
row "application font" "$P_APPFONT" 0
row "rest of the application set-up" $((P_SETUP - P_STYLE - P_PALETTE - P_FACES - P_APPFONT)) 0
row "window constructor (bare: the label)" "$P_FORM" "$B_FORM"
row "&nbsp;&nbsp;tab control" "$P_TABS" 0
row "&nbsp;&nbsp;page Демонстрация: task bar, first tab" \
  $((P_PAGE1 - P_BAR - P_CODE - P_MEMORY)) 0
row "&nbsp;&nbsp;button bar" "$P_BAR" 0 "pictures: $(m "$P_GLYPHS")"
row "&nbsp;&nbsp;code area (empty panels)" "$P_CODE" 0
row "&nbsp;&nbsp;memory and screen area" "$P_MEMORY" 0
row "&nbsp;&nbsp;page of the listing" "$P_PAGE2" 0
row "&nbsp;&nbsp;code view (FormCreate)" "$P_CREATE" 0
row "&nbsp;&nbsp;window icon (handed over after the first frame)" "$P_ICON" 0
row "show: polish, first layout, native window" "$P_SHOW" "$B_SHOW" \
  "window icon handed to X: $(m "$P_XICON") / $(m "$B_XICON")"
row "first exposure: paint and flush" "$P_FRAME" "$B_FRAME"
row "event loop up to the first exposure" $((P_EXEC - P_FRAME)) $((B_EXEC - B_FRAME))
row "after the first frame (not in the time)" "$P_AFTER" "$B_AFTER"
row "**whole process**" "$P_TOTAL" "$B_TOTAL"
echo
echo "Across the phases above:"
echo
echo "| work | program | bare window | difference | |"
echo "|---|---|---|---|---|"
row "font engines loaded (fontconfig match each)" \
  "$(p "QFontDatabasePrivate::findFont(QFontDef const&, int, bool)")" \
  "$(b "QFontDatabasePrivate::findFont(QFontDef const&, int, bool)")" \
  "$(calls "QFontDatabasePrivate::findFont(QFontDef const&, int, bool)")"
row "glyphs rasterised" \
  "$(p "QFontEngineFT::loadGlyph(QFontEngineFT::QGlyphSet*, unsigned int, QFixedPoint const&, QFontEngine::GlyphFormat, bool, bool) const")" \
  "$(b "QFontEngineFT::loadGlyph(QFontEngineFT::QGlyphSet*, unsigned int, QFixedPoint const&, QFontEngine::GlyphFormat, bool, bool) const")" \
  "$(calls "QFontEngineFT::loadGlyph(QFontEngineFT::QGlyphSet*, unsigned int, QFixedPoint const&, QFontEngine::GlyphFormat, bool, bool) const")"
row "text shaped (HarfBuzz)" "$(p "hb_shape_full")" "$(b "hb_shape_full")" "$(calls "hb_shape_full")"
row "pictures read (BMP, PNG)" "$(p "QImageReader::read(QImage*)")" "$(b "QImageReader::read(QImage*)")" \
  "$(calls "QImageReader::read(QImage*)")"
row "widgets painted" "$(p "QWidgetPrivate::sendPaintEvent(QRegion const&)")" \
  "$(b "QWidgetPrivate::sendPaintEvent(QRegion const&)")" \
  "$(calls "QWidgetPrivate::sendPaintEvent(QRegion const&)")"
row "native windows created" "$(p "QWindowPrivate::create(bool, unsigned long long)")" \
  "$(b "QWindowPrivate::create(bool, unsigned long long)")" \
  "$(calls "QWindowPrivate::create(bool, unsigned long long)")"
row "exposures handled" \
  "$(p "QGuiApplicationPrivate::processExposeEvent(QWindowSystemInterfacePrivate::ExposeEvent*)")" \
  "$(b "QGuiApplicationPrivate::processExposeEvent(QWindowSystemInterfacePrivate::ExposeEvent*)")" \
  "$(calls "QGuiApplicationPrivate::processExposeEvent(QWindowSystemInterfacePrivate::ExposeEvent*)")"
