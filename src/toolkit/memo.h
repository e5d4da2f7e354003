// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/memolines.h"

#include <QPlainTextEdit>

// A read-only multi-line text box whose text can still be selected (with the mouse and
// the keyboard) and copied, and whose content is reached as a list of lines.
class Memo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

    MemoLines &lines() { return m_lines; }
    const MemoLines &lines() const { return m_lines; }

private:
    MemoLines m_lines;
};
