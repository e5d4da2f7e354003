// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/docklayout.h"

#include "toolkit/textmetrics.h"

#include <QWidget>

namespace {

// A designed rectangle is exact: QWidgetItem would shrink a widget whose size policy does
// not grow (a push button's height) to its size hint and centre it in the rectangle.
void Place(QLayoutItem *item, const QRect &rect)
{
    if (QWidget *widget = item->widget())
        widget->setGeometry(rect);
    else
        item->setGeometry(rect);
}

} // namespace

DockLayout::DockLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DockLayout::addDocked(QWidget *widget, Dock dock, int size, QMargins margins)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), dock, size, margins, {}});
    invalidate();
}

void DockLayout::addPlaced(QWidget *widget, QRect rect)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), Dock::None, -1, {}, rect});
    widget->setGeometry(rect);
    invalidate();
}

// Widgets reaching the layout through QLayout's generic interface are simply placed.
void DockLayout::addItem(QLayoutItem *item)
{
    m_entries.append({item, Dock::None, -1, {}, item->geometry()});
}

QLayoutItem *DockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *DockLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int DockLayout::count() const
{
    return int(m_entries.size());
}

// The window is fixed in size and every rectangle in it is designed, so it has no size of
// its own to suggest.
QSize DockLayout::sizeHint() const
{
    return QSize(0, 0);
}

int DockLayout::extentOf(const Entry &entry) const
{
    if (entry.size >= 0)
        return entry.size;
    const QWidget *w = entry.item->widget();
    return w ? ClassicTextMetrics(w->font()).height() : 0;
}

void DockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = rect;
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.item->isEmpty() && e.dock != Dock::None)
            continue;
        const QMargins &m = e.margins;
        const int extent = extentOf(e);
        QRect r;
        switch (e.dock) {
        case Dock::None:
            Place(e.item, e.rect);
            continue;
        case Dock::Top:
            r = QRect(free.left() + m.left(), free.top() + m.top(),
                      free.width() - m.left() - m.right(), extent);
            free.setTop(r.bottom() + 1 + m.bottom());
            break;
        case Dock::Bottom:
            r = QRect(free.left() + m.left(), free.bottom() + 1 - m.bottom() - extent,
                      free.width() - m.left() - m.right(), extent);
            free.setBottom(r.top() - 1 - m.top());
            break;
        case Dock::Left:
            r = QRect(free.left() + m.left(), free.top() + m.top(), extent,
                      free.height() - m.top() - m.bottom());
            free.setLeft(r.right() + 1 + m.right());
            break;
        case Dock::Fill:
            r = free.marginsRemoved(m);
            break;
        }
        Place(e.item, r);
    }
}
