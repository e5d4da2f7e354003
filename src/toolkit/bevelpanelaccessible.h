// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class BevelPanel;

// What a screen reader learns of a BevelPanel. A panel that only holds other controls is a
// plain pane. A panel that shows a caption is static text: its name is the accessible name
// the program gave it ("what this is"), or else the caption; its value and its text are the
// caption ("what it shows now"), so that the text reaches readers that follow text
// interfaces (AT-SPI) as well as those that ask for the value.
class BevelPanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit BevelPanelAccessible(BevelPanel *panel);

    // Makes Qt's accessibility use this class for every BevelPanel; safe to call often.
    static void installFactory();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface: the caption, read-only, without selection or cursor.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    BevelPanel *panel() const;
    QRect captionRect() const;
};
