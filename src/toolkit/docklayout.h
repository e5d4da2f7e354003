// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QRect>

// Docking as classic form designers do it: each docked widget takes its edge of what is
// still free inside the parent, in the order the widgets were added; a widget that fills
// takes what remains. Widgets that are not docked keep the rectangle they were given,
// in the parent's own coordinates.
class DockLayout : public QLayout
{
    Q_OBJECT

public:
    enum class Dock { None, Top, Bottom, Left, Fill };

    explicit DockLayout(QWidget *parent);
    ~DockLayout() override;

    // size: the height of a widget docked top or bottom, the width of one docked left; -1 takes the classic height of the widget's font (a label "as high as its
    // text", see ClassicTextMetrics).
    void addDocked(QWidget *widget, Dock dock, int size = -1, QMargins margins = {});
    void addPlaced(QWidget *widget, QRect rect);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        Dock dock = Dock::None;
        int size = -1;
        QMargins margins;
        QRect rect;
    };

    int extentOf(const Entry &entry) const;

    QList<Entry> m_entries;
};
