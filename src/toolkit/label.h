// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/colors.h"
#include "toolkit/textmetrics.h"

#include <QLabel>

// A text label whose font colour holds in every state: a disabled label is drawn in its
// own colour, not greyed, so headings can be disabled (never reacting to input) and still
// read as designed. When opaque it fills its background with its own colour. The text is
// one line, aligned top-left unless told otherwise, set on the classic baseline (see
// ClassicTextMetrics) so that it stands where a designed layout expects it.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);
    Label(const QString &text, QWidget *parent = nullptr);

    TColor fontColor() const { return m_fontColor; }
    void setFontColor(TColor color);

    TColor color() const { return m_color; }
    void setColor(TColor color);

    void setOpaque(bool opaque);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyPalette();

    TextMetrics m_metrics;

    TColor m_fontColor = clWindowText;
    TColor m_color = clBtnFace;
};
