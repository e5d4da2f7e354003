// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for tests that drive the window as a person would: click its real buttons, answer
// its real modal input dialog (dialoganswerer.h) and read what it shows.

#include "application.h"
#include "cellcolours.h"
#include "dialoganswerer.h"
#include "formprobe.h"
#include "picturegrab.h"
#include "tform1.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/inputquery.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Call once per test program, in initTestCase(): the program's own fonts, style, palette.
inline void SetUpTestApplication()
{
    static bool done = false;
    if (!done) {
        SetUpApplication(*qApp);
        done = true;
    }
}

// The demonstrated program as it must stand in the listing box and the code rows, leading
// and trailing blanks included.
inline const QStringList &ExpectedListing()
{
    static const QStringList listing{
        QStringLiteral("program Euclid;"),
        QStringLiteral("var "),
        QStringLiteral("  a, b: integer;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите A: ');"),
        QStringLiteral("  readln(a);"),
        QStringLiteral("  write('Введите B: ');"),
        QStringLiteral("  readln(b);"),
        QStringLiteral("  while a <> b do"),
        QStringLiteral("    if a > b then"),
        QStringLiteral("      a := a - b"),
        QStringLiteral("    else"),
        QStringLiteral("      b := b - a;"),
        QStringLiteral("  writeln('НОД = ', a);"),
        QStringLiteral("end."),
    };
    return listing;
}

// Row font colours as one letter per listing line: k black, b blue, g green, m maroon,
// w window text.
inline QString RowColours(const TForm1 &form)
{
    QString s;
    for (const Label *row : form.ACodeString) {
        switch (row->fontColor()) {
        case clBlack: s += u'k'; break;
        case clBlue: s += u'b'; break;
        case clGreen: s += u'g'; break;
        case clMaroon: s += u'm'; break;
        case clWindowText: s += u'w'; break;
        default: s += u'?'; break;
        }
    }
    return s;
}

inline int CountPixels(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// The screen's lines, top to bottom.
inline QStringList ScreenLines(const TForm1 &form)
{
    QStringList lines;
    const MemoLines &screen = form.mOut->lines();
    for (int i = 0; i < screen.count(); ++i)
        lines << screen.at(i);
    return lines;
}

// The highlighted row's line number, 0 when none is (and -1 when more than one is).
inline int HighlightedLine(const TForm1 &form)
{
    int found = 0;
    for (int i = 0; i < form.ACodeString.size(); ++i) {
        if (form.ACodeString[i]->color() == clYellow)
            found = found == 0 ? i + 1 : -1;
    }
    return found;
}

// The five buttons' enabled states in bar order (Start, Next, Stop, Auto, Pause), one
// letter each: E enabled, D disabled. "EDDED" is idle, "DEEDE" a manual run, "DDEDE" an
// automatic one.
inline QString ButtonStates(const TForm1 &form)
{
    QString s;
    for (const QPushButton *b : {form.bbStart, form.bbNext, form.bbStop, form.bbAuto, form.bbPauseAuto})
        s += b->isEnabled() ? u'E' : u'D';
    return s;
}

inline void Click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
