// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style. A tab control's pages have the classic client area. The text
// boxes' scroll bars, in every state, at scale 1 and 2: the bar is drawn in flat colours
// without anti-aliasing, so the pictures in scrollbars/ hold to the pixel on every machine,
// release of Qt and system; a rendering that differs is saved beside the test.

#include "application.h"
#include "picturecomparison.h"
#include "toolkit/classicstyle.h"
#include "toolkit/memo.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <initializer_list>
#include <set>

class TestClassicStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void pageRect_data();
    void pageRect();
    void pagesHaveThePageRect();

    void drawsEachState_data();
    void drawsEachState();
    void sharpAtEveryScale_data();
    void sharpAtEveryScale();
    void textBoxBarsAtRest();
};

namespace {

constexpr int kLength = 80;  // room for both arrows and a handle that can move
constexpr int kExtent = 14;  // Fusion's scroll bar thickness

// A bar's style option as the bar itself would build it for its next paint.
class Bar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

    QStyleOptionSlider option() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;  // as the bar's paint event asks for
        return option;
    }
};

QImage Render(const QStyle *style, const QStyleOptionSlider &option, const QWidget *bar, qreal scale = 1)
{
    QImage image(option.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
    painter.end();
    return image;
}

QString FixturePath(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("scrollbars/%1.png").arg(name));
}

// Whether the rendering is the picture; if not, it is saved beside the test for a look
// (and, once looked at, as the new picture).
bool SameAsFixture(const QImage &actual, const QString &name, QString *why)
{
    QImage expected = QImage(FixturePath(name)).convertToFormat(actual.format());
    expected.setDevicePixelRatio(actual.devicePixelRatio());
    const PictureComparison comparison(expected, actual, PictureComparison::Mode::Exact);
    if (comparison.same())
        return true;
    const QString saved = QStringLiteral("%1-actual.png").arg(name);
    actual.save(saved);
    *why = QStringLiteral("%1 against the picture: %2; the rendering is in %3")
               .arg(name, comparison.summary(), saved);
    return false;
}

} // namespace

void TestClassicStyle::pageRect_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QRect>("page");

    QTest::newRow("the window's") << QSize(819, 541) << QRect(4, 24, 811, 513);
    QTest::newRow("small") << QSize(200, 100) << QRect(4, 24, 192, 72);
}

void TestClassicStyle::pageRect()
{
    QFETCH(QSize, control);
    QFETCH(QRect, page);

    QCOMPARE(ClassicStyle::tabPageRect(control), page);
}

void TestClassicStyle::pagesHaveThePageRect()
{
    // Any tab control: the application's style gives it the classic page.
    QTabWidget tabs;
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs.addTab(first, QStringLiteral("Демонстрация"));
    tabs.addTab(second, QStringLiteral("Скопировать текст программы"));
    tabs.resize(819, 541);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    for (QWidget *page : {first, second}) {
        tabs.setCurrentWidget(page);
        QCoreApplication::processEvents();
        QCOMPARE(QRect(page->mapTo(&tabs, QPoint(0, 0)), page->size()), QRect(4, 24, 811, 513));
    }
    // The tabs stand above the page, whole.
    const QRect bar = tabs.tabBar()->geometry();
    QVERIFY2(bar.top() >= 0 && bar.bottom() < 24,
             qPrintable(QStringLiteral("tab bar at %1,%2 %3 x %4")
                            .arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())));
}


namespace {

// The bar's states, each at the given scales; a row's name is its picture's.
void AddStateRows(std::initializer_list<qreal> scales)
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("maximum");  // 0: nothing to scroll: no handle, greyed arrows
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("part");     // the part under the mouse or pressed, if any
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qreal>("scale");

    const int none = QStyle::SC_None;
    const int up = QStyle::SC_ScrollBarSubLine;
    const int down = QStyle::SC_ScrollBarAddLine;
    const int handle = QStyle::SC_ScrollBarSlider;
    const int groove = QStyle::SC_ScrollBarAddPage;
    struct Row {
        const char *name;
        Qt::Orientation orientation;
        int maximum, value, part;
        bool pressed, enabled;
    };
    static constexpr Row rows[] = {
        {"vertical-nothing-to-scroll", Qt::Vertical, 0, 0, none, false, true},
        {"vertical-top", Qt::Vertical, 100, 0, none, false, true},
        {"vertical-middle", Qt::Vertical, 100, 50, none, false, true},
        {"vertical-bottom", Qt::Vertical, 100, 100, none, false, true},
        {"vertical-hover-up", Qt::Vertical, 100, 50, up, false, true},
        {"vertical-hover-down", Qt::Vertical, 100, 50, down, false, true},
        {"vertical-hover-handle", Qt::Vertical, 100, 50, handle, false, true},
        {"vertical-hover-groove", Qt::Vertical, 100, 0, groove, false, true},
        {"vertical-pressed-up", Qt::Vertical, 100, 50, up, true, true},
        {"vertical-pressed-down", Qt::Vertical, 100, 50, down, true, true},
        {"vertical-pressed-handle", Qt::Vertical, 100, 50, handle, true, true},
        {"vertical-disabled", Qt::Vertical, 0, 0, none, false, false},
        {"horizontal-nothing-to-scroll", Qt::Horizontal, 0, 0, none, false, true},
        {"horizontal-middle", Qt::Horizontal, 100, 50, none, false, true},
        {"horizontal-hover-left", Qt::Horizontal, 100, 50, up, false, true},
        {"horizontal-hover-right", Qt::Horizontal, 100, 50, down, false, true},
        {"horizontal-hover-handle", Qt::Horizontal, 100, 100, handle, false, true},
        {"horizontal-pressed-left", Qt::Horizontal, 100, 0, up, true, true},
        {"horizontal-pressed-right", Qt::Horizontal, 100, 100, down, true, true},
        {"horizontal-pressed-handle", Qt::Horizontal, 100, 50, handle, true, true},
        {"horizontal-disabled", Qt::Horizontal, 100, 50, none, false, false},
    };
    for (const Row &r : rows) {
        for (const qreal scale : scales) {
            const QByteArray name = QByteArray(r.name) + (scale == 2 ? "@2x" : "");
            QTest::newRow(name.constData()) << r.orientation << r.maximum << r.value << r.part
                                            << r.pressed << r.enabled << scale;
        }
    }
}

} // namespace

void TestClassicStyle::drawsEachState_data()
{
    AddStateRows({1.0, 2.0});
}

namespace {

// The bar of a data row, in its state.
QStyleOptionSlider RowOption(Bar &bar)
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, part);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);

    bar.setOrientation(orientation);
    bar.resize(orientation == Qt::Vertical ? QSize(kExtent, kLength) : QSize(kLength, kExtent));
    bar.setRange(0, maximum);
    bar.setPageStep(20);
    bar.setValue(value);
    bar.setEnabled(enabled);
    QStyleOptionSlider option = bar.option();
    option.activeSubControls = QStyle::SubControl(part);
    if (part != QStyle::SC_None)
        option.state |= pressed ? QStyle::State_Sunken : QStyle::State_MouseOver;
    return option;
}

} // namespace

void TestClassicStyle::drawsEachState()
{
    QFETCH(qreal, scale);
    Bar bar(Qt::Vertical);
    const QStyleOptionSlider option = RowOption(bar);

    QString why;
    QVERIFY2(SameAsFixture(Render(bar.style(), option, &bar, scale),
                           QString::fromLatin1(QTest::currentDataTag()), &why),
             qPrintable(why));
}

void TestClassicStyle::sharpAtEveryScale_data()
{
    AddStateRows({1.0});
}

// At any scale the bar shows only the colours it shows at scale 1: an edge blended with
// what lies beside it, which a blurred line or a smoothed arrow would leave, has a colour of
// its own. And every arrow still has its tip, a single pixel.
void TestClassicStyle::sharpAtEveryScale()
{
    Bar bar(Qt::Vertical);
    const QStyleOptionSlider option = RowOption(bar);
    const QImage plain = Render(bar.style(), option, &bar);
    std::set<QRgb> colours;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            colours.insert(plain.pixel(x, y));

    for (const qreal scale : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        const QImage scaled = Render(bar.style(), option, &bar, scale);
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                QVERIFY2(colours.count(scaled.pixel(x, y)),
                         qPrintable(QStringLiteral("at %1, pixel %2,%3 is %4").arg(scale).arg(x).arg(y)
                                        .arg(QColor::fromRgba(scaled.pixel(x, y)).name())));
            }
        }
    }
}

// The text boxes' own bars, painted as their window paints them: both are in this look (a
// text box that wraps its lines never scrolls sideways, its lower bar stays at rest).
void TestClassicStyle::textBoxBarsAtRest()
{
    // In a window of its own, wider than the text box: Windows widens a narrower top-level
    // window to its least width.
    QWidget window;
    window.resize(300, 200);
    auto &memo = *new Memo(&window);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int frame = memo.frameWidth();
    memo.resize(kLength + kExtent + 2 * frame, kLength + kExtent + 2 * frame);
    memo.setPlainText(QStringLiteral("a short text"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const struct {
        QScrollBar *bar;
        QSize size;
        QString picture;
    } bars[] = {
        {memo.verticalScrollBar(), QSize(kExtent, kLength), QStringLiteral("vertical-nothing-to-scroll")},
        {memo.horizontalScrollBar(), QSize(kLength, kExtent), QStringLiteral("horizontal-nothing-to-scroll")},
    };
    for (const auto &b : bars) {
        QCOMPARE(b.bar->size(), b.size);
        QImage shot(b.size, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        b.bar->render(&shot);
        QString why;
        QVERIFY2(SameAsFixture(shot, b.picture, &why), qPrintable(why));
    }
}

QTEST_MAIN(TestClassicStyle)
#include "tst_classicstyle.moc"
