// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/pagecontrol.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The page rectangle is chosen by the style, so the classic one is imposed through a
// proxy over whatever style the application runs with. The proxy is given that style by
// name: left without one, it would draw in the style the desktop names (QT_STYLE_OVERRIDE
// or the platform's own) and the tab frame would differ from the rest of the window.
class PageControlStyle : public QProxyStyle
{
public:
    PageControlStyle()
        : QProxyStyle(QApplication::style()->name())
    {
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        if (qobject_cast<const PageControl *>(widget) && option) {
            const QRect page = PageControl::pageRect(option->rect.size());
            if (element == SE_TabWidgetTabContents)
                return page;
            if (element == SE_TabWidgetTabPane) {
                const QRect tabs = QProxyStyle::subElementRect(SE_TabWidgetTabBar, option, widget);
                QRect pane = page.adjusted(-2, -2, 2, 2);
                pane.setTop(std::min(pane.top(), tabs.bottom() - 1));
                return pane;
            }
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    // The tabs fill the strip above the page, one pixel of it left for the pane's edge,
    // whatever the line height of the face the system draws them in.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab && widget && qobject_cast<const PageControl *>(widget->parentWidget()))
            result.setHeight(PageControl::kTabsHeight - 1);
        return result;
    }
};

} // namespace

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    auto *style = new PageControlStyle;
    style->setParent(this);
    setStyle(style);
    // A widget's style is not its children's: the tab bar sizes its tabs through it too.
    tabBar()->setStyle(style);
}

QRect PageControl::pageRect(QSize controlSize)
{
    return QRect(kBorder, kTabsHeight, controlSize.width() - 2 * kBorder,
                 controlSize.height() - kTabsHeight - kBorder);
}
