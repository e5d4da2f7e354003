// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label.h"

#include "toolkit/devicetext.h"

#include <QEvent>
#include <QPainter>

// Draws one line of text by hand at a baseline taken from stored font metrics, in place of
// QLabel's own painting. The colour setters write both colours into the palette through
// applyPalette(), and paintEvent() takes its pen colour back from there. changeEvent() measures
// again when the font changes, so painting does not have to.
Label::Label(QWidget *parent)
    : Label(QString(), parent)
{
}

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_metrics(ClassicTextMetrics(font()))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyPalette();
}

void Label::setFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    applyPalette();
}

void Label::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    applyPalette();
}

void Label::setOpaque(bool opaque)
{
    // Qt fills the background from the palette's Window role before paintEvent() runs, so
    // paintEvent() draws text alone.
    setAutoFillBackground(opaque);
}

void Label::applyPalette()
{
    QPalette p = palette();
    const QColor text = ColorToQColor(m_fontColor);
    const QColor background = ColorToQColor(m_color);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Window, background);
    }
    setPalette(p);
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_metrics = ClassicTextMetrics(font());
    QLabel::changeEvent(event);
}

void Label::paintEvent(QPaintEvent *)
{
    const QRect r = contentsRect();
    const Qt::Alignment align = alignment();
    int baseline = r.top() + m_metrics.ascent;
    // QRect::bottom() is the last row inside, hence the + 1: with top 0, height 20 and descent 3
    // the baseline is 19 + 1 - 3 = 17.
    if (align & Qt::AlignBottom)
        baseline = r.bottom() + 1 - m_metrics.descent;
    else if (align & Qt::AlignVCenter)
        baseline = r.top() + (r.height() - m_metrics.height()) / 2 + m_metrics.ascent;

    const QString line = text();
    // Measured only when the alignment needs it: measuring shapes the whole text, and a
    // step repaints several left-aligned code rows.
    int x = r.left();
    // Text wider than the label gets an x left of the rectangle, so its start is cut off, not its
    // end.
    if (align & Qt::AlignRight)
        x = r.right() + 1 - fontMetrics().horizontalAdvance(line);
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - fontMetrics().horizontalAdvance(line)) / 2;

    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    DrawDeviceText(painter, QPointF(x, baseline), line);
}
