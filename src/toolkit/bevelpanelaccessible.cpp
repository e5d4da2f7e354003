// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/bevelpanelaccessible.h"

#include "toolkit/bevelpanel.h"

#include <QFontMetrics>

namespace {

QAccessibleInterface *CreateBevelPanelAccessible(const QString &key, QObject *object)
{
    // Qt asks with the object's own class name, then with those of its base classes, so a subclass
    // can end up here too. The name match is what makes the cast below valid.
    if (key == QLatin1String("BevelPanel") && object && object->isWidgetType())
        return new BevelPanelAccessible(static_cast<BevelPanel *>(object));
    // Null tells Qt to go on looking for another interface.
    return nullptr;
}

} // namespace

BevelPanelAccessible::BevelPanelAccessible(BevelPanel *panel)
    : QAccessibleWidget(panel, QAccessible::Pane)
{
}

void BevelPanelAccessible::installFactory()
{
    // The initialiser runs on the first call only, so each panel's constructor can call this at
    // little cost.
    static const bool installed = [] {
        QAccessible::installFactory(CreateBevelPanelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

BevelPanel *BevelPanelAccessible::panel() const
{
    // The cast holds because the constructor accepts nothing but a BevelPanel.
    return static_cast<BevelPanel *>(widget());
}

QAccessible::Role BevelPanelAccessible::role() const
{
    // Worked out afresh on each call, so the role follows the caption as it is set or cleared;
    // interface_cast() relies on it.
    return panel()->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
}

QString BevelPanelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return panel()->caption();
    case QAccessible::Value:
        return panel()->caption();
    default:
        return QAccessibleWidget::text(t);
    }
}

void *BevelPanelAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast comes before the pointer turns into void: with two base classes, the text
    // interface's address can differ from that of this object.
    if (t == QAccessible::TextInterface && role() == QAccessible::StaticText)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void BevelPanelAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int BevelPanelAccessible::selectionCount() const
{
    return 0;
}

// The caption cannot be selected, moved through or edited: these requests change nothing.
void BevelPanelAccessible::addSelection(int, int) {}
void BevelPanelAccessible::removeSelection(int) {}
void BevelPanelAccessible::setSelection(int, int, int) {}
void BevelPanelAccessible::setCursorPosition(int) {}
void BevelPanelAccessible::scrollToSubstring(int, int) {}

int BevelPanelAccessible::cursorPosition() const
{
    return 0;
}

QString BevelPanelAccessible::text(int startOffset, int endOffset) const
{
    const QString caption = panel()->caption();
    startOffset = qBound(0, startOffset, int(caption.size()));
    // Bounded below by the start, so a reversed range gives an empty string. With a five-character
    // caption, 2 to 9 becomes 2 to 5 and yields three characters, while 4 to 1 becomes 4 to 4.
    endOffset = qBound(startOffset, endOffset, int(caption.size()));
    return caption.mid(startOffset, endOffset - startOffset);
}

int BevelPanelAccessible::characterCount() const
{
    return int(panel()->caption().size());
}

// Where the panel draws its caption: one line centred inside the frame.
QRect BevelPanelAccessible::captionRect() const
{
    const QFontMetrics metrics(panel()->font());
    const QSize size(metrics.horizontalAdvance(panel()->caption()), metrics.height());
    const QRect inside = panel()->contentsRect();
    // In the panel's own coordinates. A caption wider than the frame sticks out on both sides: 60
    // pixels of text in 40 start 10 to the left of the inside edge.
    return QRect(inside.left() + (inside.width() - size.width()) / 2,
                 inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
}

QRect BevelPanelAccessible::characterRect(int offset) const
{
    const QString caption = panel()->caption();
    if (offset < 0 || offset >= caption.size())
        return {};
    const QFontMetrics metrics(panel()->font());
    const QRect line = captionRect();
    // From where the text before it ends to where the text up to it ends, so that
    // neighbouring characters meet without gap or overlap.
    const int left = line.left() + metrics.horizontalAdvance(caption.left(offset));
    // If the first character advances 7 pixels and the first two 15, the character at offset 1
    // spans 7 to 15 and is 8 wide.
    const int right = line.left() + metrics.horizontalAdvance(caption.left(offset + 1));
    const QRect local(left, line.top(), right - left, line.height());
    // Accessibility works in screen coordinates, so the corner is mapped and the size kept.
    return QRect(panel()->mapToGlobal(local.topLeft()), local.size());
}

int BevelPanelAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point is on the screen too, so it compares directly with characterRect(). A miss, or an
    // empty caption, ends in -1.
    for (int i = 0; i < characterCount(); ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

QString BevelPanelAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of text in one font: the whole caption shares its (default) attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
