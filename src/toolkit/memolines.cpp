// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memolines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Presents a text box's document as a list of lines, one text block per line. The document cannot
// tell no lines from one empty line, so m_empty records it, and count() sets the bounds for at()
// and replace().
MemoLines::MemoLines(QPlainTextEdit *edit)
    : m_edit(edit)
{
    m_empty = m_edit->document()->isEmpty();
}

void MemoLines::clear()
{
    m_edit->document()->clear();
    m_empty = true;
}

void MemoLines::append(const QString &line)
{
    QTextDocument *doc = m_edit->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // The first line goes into the block the document already has; a new block would leave a blank
    // line above it.
    if (count() > 0)
        cursor.insertBlock();
    cursor.insertText(line);
    // Set after count() was asked, and even for an empty line, which counts as one.
    m_empty = false;
    scrollToEnd();
}

int MemoLines::count() const
{
    const QTextDocument *doc = m_edit->document();
    if (m_empty && doc->isEmpty())
        return 0;
    return doc->blockCount();
}

QString MemoLines::at(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_edit->document()->findBlockByNumber(index).text();
}

void MemoLines::replace(int index, const QString &line)
{
    if (index < 0 || index >= count())
        return;
    const QTextBlock block = m_edit->document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    // The selection stops before the block's end, so the next line is not joined on.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    scrollToEnd();
}

// The newest output is what the student looks for, so the end of the text stays in view.
void MemoLines::scrollToEnd()
{
    QScrollBar *bar = m_edit->verticalScrollBar();
    bar->setValue(bar->maximum());
}
