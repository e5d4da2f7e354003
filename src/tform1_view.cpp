// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration view: the code rows with their line numbers, the highlight and colour
// marks, and the two memory cells. Steps change the view only through these methods.

#include "faces.h"
#include "tform1.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/docklayout.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

namespace {

// Cell backgrounds: read by the current line, idle, just written.
constexpr TColor kCellRead = RGBToColor(0xFF, 0xC2, 0x80);
constexpr TColor kCellIdle = clInfoBk;
constexpr TColor kCellWritten = clYellow;

// Line numbers stay in the background: very light grey on white.
constexpr TColor kLineNumber = RGBToColor(0xE9, 0xE9, 0xE9);

// What a screen reader adds when it reads the highlighted row.
const QString kCurrentRow = QStringLiteral("текущая строка");

// The rows are 18 pt in the window's face, as designed at 96 dpi: 24 pixels.
constexpr int kRowPixelSize = 24;

DockLayout *DockOf(QWidget *panel)
{
    return static_cast<DockLayout *>(panel->layout());
}

} // namespace

void TForm1::BuildCodeView()
{
    const MemoLines &listing = Memo1->lines();
    const int count = listing.count();
    ACodeString.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *row = new Label(CodePanel);
        row->setFont(Faces::Font(Faces::Sans(), kRowPixelSize, true));
        row->setOpaque(true);
        row->setColor(clWhite);
        row->setText(listing.at(i));
        // Plain text: a listing line is never markup, whatever it holds.
        row->setTextFormat(Qt::PlainText);
        DockOf(CodePanel)->addDocked(row, DockLayout::Dock::Top);
        ACodeString.append(row);

        auto *number = new Label(NPanel);
        number->setFont(row->font());
        number->setFontColor(kLineNumber);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        number->setOpaque(true);
        number->setColor(clWhite);
        number->setText(QString::number(i + 1));
        DockOf(NPanel)->addDocked(number, DockLayout::Dock::Top);
    }
}

void TForm1::HighlightLine(std::int32_t n)
{
    for (Label *row : std::as_const(ACodeString))
        row->setColor(clWhite);
    if (n >= 1 && n <= ACodeString.size())
        ACodeString[n - 1]->setColor(clYellow);
    // Qt announces every description it is given, so only the two rows that change get one.
    for (int i = 0; i < ACodeString.size(); ++i) {
        const QString description = i + 1 == n ? kCurrentRow : QString();
        if (ACodeString[i]->accessibleDescription() != description)
            ACodeString[i]->setAccessibleDescription(description);
    }
}

void TForm1::SelectLines(const LineSet &lines)
{
    for (int i = 0; i < ACodeString.size(); ++i)
        ACodeString[i]->setFontColor(lines.contains(i + 1) ? clBlue : clBlack);
}

void TForm1::ColorLines(const LineSet &lines, TColor color)
{
    for (int i = 0; i < ACodeString.size(); ++i) {
        if (lines.contains(i + 1))
            ACodeString[i]->setFontColor(color);
    }
}

void TForm1::SetCellState(BevelPanel *cell, std::int32_t code)
{
    switch (code) {
    case -1:
        cell->setColor(kCellRead);
        break;
    case 0:
        cell->setColor(kCellIdle);
        break;
    case 1:
        cell->setColor(kCellWritten);
        break;
    default:
        break;
    }
}

void TForm1::MarkRead(BevelPanel *cell)
{
    SetCellState(cell, -1);
}

void TForm1::MarkIdle(BevelPanel *cell)
{
    SetCellState(cell, 0);
}

void TForm1::MarkWritten(BevelPanel *cell)
{
    SetCellState(cell, 1);
}

void TForm1::ShowValue(BevelPanel *cell, const QString &text, bool mark)
{
    cell->setCaption(text);
    if (mark)
        MarkWritten(cell);
}
