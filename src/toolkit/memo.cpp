// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memo.h"

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_lines(this)
{
    setReadOnly(true);
    // Read-only text boxes select with the mouse only by default; Ctrl+A and Shift+arrows
    // need keyboard selection too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Nothing here is ever undone, and an undo history would only grow in a long run.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}
