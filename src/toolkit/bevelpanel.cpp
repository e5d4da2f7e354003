// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/bevelpanel.h"

#include "toolkit/devicetext.h"

#include "toolkit/bevelpanelaccessible.h"

#include <QAccessible>
#include <QPainter>
#include <qdrawutil.h>

#include <utility>

namespace {

constexpr int kSunkenEdgeWidth = 2;

} // namespace

BevelPanel::BevelPanel(QWidget *parent)
    : QWidget(parent)
{
    BevelPanelAccessible::installFactory();
    // paintEvent() covers every pixel with the panel's colour. Said so, Qt no longer
    // repaints the panels, pages and tab frame behind a panel each time it changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateFrame();
}

void BevelPanel::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void BevelPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    const QString old = std::exchange(m_caption, caption);
    update();
    notifyCaptionChanged(old);
}

// A screen reader follows the caption as the panel's text; when the panel has no name of
// its own the caption is its name too. Like Qt's own label, this tells Qt every time: Qt
// passes the event on only while a reader listens.
void BevelPanel::notifyCaptionChanged(const QString &old)
{
    QAccessibleTextUpdateEvent textChanged(this, 0, old, m_caption);
    QAccessible::updateAccessibility(&textChanged);
    if (accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

void BevelPanel::setFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    update();
}

void BevelPanel::setBevelOuter(Bevel bevel)
{
    m_bevelOuter = bevel;
    updateFrame();
}

void BevelPanel::setBorderWidth(int width)
{
    m_borderWidth = width;
    updateFrame();
}

void BevelPanel::setSunkenEdge(bool on)
{
    m_sunkenEdge = on;
    updateFrame();
}

// Docked children must stay clear of the frame, so its width becomes the contents margin.
void BevelPanel::updateFrame()
{
    int frame = m_sunkenEdge ? kSunkenEdgeWidth : 0;
    if (m_bevelOuter != Bevel::None)
        frame += m_bevelWidth;
    frame += m_borderWidth;
    setContentsMargins(frame, frame, frame, frame);
    update();
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, ColorToQColor(m_color));

    if (m_sunkenEdge) {
        qDrawWinPanel(&painter, r, palette(), true);
        r.adjust(kSunkenEdgeWidth, kSunkenEdgeWidth, -kSunkenEdgeWidth, -kSunkenEdgeWidth);
    }
    if (m_bevelOuter != Bevel::None) {
        qDrawShadePanel(&painter, r, palette(), false, m_bevelWidth);
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    }
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);

    if (!m_caption.isEmpty()) {
        painter.setPen(ColorToQColor(m_fontColor));
        painter.setFont(font());
        DrawDeviceText(painter, QRectF(r), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}
