// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextBlock;
class QTextDocument;

// What makes the Markdown, as Qt's reader leaves it, a printed lesson aid. Each pass works
// on the document both the PDF and the HTML page are made from, so the two agree.

// Puts a visible caption, "Рисунок N. <alt text>", under every picture, and centres both:
// a picture's alt text alone is seen by a screen reader, not by a class.
void AddCaptions(QTextDocument &document);

// Joins the groups of digits of a number written "1 134 903 170" with no-break spaces, so
// that a line never ends inside a number. Code is left as written: there a blank is what
// somebody types.
void BindNumbers(QTextDocument &document);

// Starts each chapter, a heading of the first level after the title, on a page of its own:
// the worksheet and the answers are printed and handed out apart from the rest.
void BreakBeforeChapters(QTextDocument &document);

// Gives every empty cell of a table borders of its own, and the rows that a student fills
// in, blank but for the first cell (the step's number, say), room for handwriting: rows
// of a ruled exercise book's height, columns as wide as a filled table of the same header
// needs them.
void OpenUpEmptyRows(QTextDocument &document);

// Whether the block is a caption that AddCaptions made.
bool IsCaption(const QTextBlock &block);
