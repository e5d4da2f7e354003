// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;

// The lines of a multi-line text box as a list: clear, append, count, read and replace.
// These are the text's own lines, not the rows that word wrap shows on screen. An empty
// box has no lines, although the document underneath always holds one empty block.
class MemoLines
{
public:
    explicit MemoLines(QPlainTextEdit *edit);

    void clear();
    void append(const QString &line);
    int count() const;
    // Out-of-range indexes read an empty text and replace nothing.
    QString at(int index) const;
    void replace(int index, const QString &line);

private:
    void scrollToEnd();

    QPlainTextEdit *m_edit;
    // Tells an empty box from one holding a single empty line: both have one empty block.
    bool m_empty = true;
};
