// SPDX-License-Identifier: GPL-3.0-or-later
// The window as designed: every control where the layout puts it, the state it starts in,
// its frame, the listing page, the faces, and what actually reaches the screen.

#include "formtest.h"

#include "faces.h"
#include "toolkit/oneshottimer.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtEndian>
#include <QtMath>

#include <memory>

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void startUpState();
    void buttons_data();
    void buttons();
    void frame();

    void listing();
    void listingCopiedExactly();
    void textBoxesAreReadOnly_data();
    void textBoxesAreReadOnly();
    void listingScrollsAndWraps();
    void listingIsLaidOutWhenFirstShown();

    void fonts_data();
    void fonts();
    void cyrillicHasRealGlyphs_data();
    void cyrillicHasRealGlyphs();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void textKeepsItsDesignedWidth_data();
    void textKeepsItsDesignedWidth();

    void headingsKeepTheirColours_data();
    void headingsKeepTheirColours();
    void picturesHaveNoMagenta();
    void cyrillicTextPaints();

private:
    QWidget *control(const QString &name) const;
    QImage grabOf(QWidget *widget) const;

    std::unique_ptr<FormProbe> m_form;
};

namespace {

// The designed parent: the nearest ancestor with a name of ours (the tab control keeps its
// pages in a stack widget of its own, named "qt_...").
QWidget *DesignedParent(const QWidget *w)
{
    QWidget *p = w->parentWidget();
    while (p && p->objectName().startsWith(QLatin1String("qt_")))
        p = p->parentWidget();
    return p;
}

bool IsCyrillic(QChar c)
{
    return c.script() == QChar::Script_Cyrillic;
}

bool IsGrey(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

} // namespace

void TestWindow::initTestCase()
{
    SetUpTestApplication();
}

void TestWindow::init()
{
    m_form = std::make_unique<FormProbe>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestWindow::cleanup()
{
    m_form.reset();
}

QWidget *TestWindow::control(const QString &name) const
{
    if (name == m_form->objectName())
        return m_form.get();
    return m_form->findChild<QWidget *>(name);
}

// The widget's part of the whole window's picture, so that whatever shows through from its
// parents is in it too.
QImage TestWindow::grabOf(QWidget *widget) const
{
    const QImage all = PictureGrab::Widget(m_form.get());
    return all.copy(QRect(widget->mapTo(m_form.get(), QPoint(0, 0)), widget->size()));
}

void TestWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    const auto row = [](const char *name, const char *parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                            << QRect(x, y, w, h);
    };
    row("PageControl1", "Form1", 0, 0, 819, 541);
    row("TabSheet1", "PageControl1", 4, 24, 811, 513);
    row("Panel7", "TabSheet1", 0, 0, 811, 27);
    row("Label4", "Panel7", 1, 1, 809, 25);
    row("Panel6", "TabSheet1", 0, 471, 811, 42);
    row("bbStart", "Panel6", 0, 1, 81, 40);
    row("bbNext", "Panel6", 81, 1, 75, 40);
    row("bbStop", "Panel6", 156, 1, 75, 40);
    row("bbAuto", "Panel6", 249, 1, 81, 40);
    row("bbPauseAuto", "Panel6", 330, 1, 81, 40);
    row("Label9", "Panel6", 628, 25, 180, 13);
    row("Panel8", "TabSheet1", 0, 27, 411, 444);
    row("NPanel", "Panel8", 1, 1, 30, 442);
    row("Panel1", "Panel8", 31, 1, 15, 442);
    row("CodePanel", "Panel8", 46, 1, 364, 442);
    row("Panel2", "TabSheet1", 411, 27, 400, 444);
    row("Label3", "Panel2", 4, 2, 394, 23);
    row("Label2", "Panel2", 78, 37, 25, 29);
    row("Label1", "Panel2", 218, 37, 25, 29);
    row("z_a", "Panel2", 78, 71, 134, 81);
    row("z_b", "Panel2", 218, 71, 134, 81);
    row("Panel5", "Panel2", 1, 177, 398, 266);
    row("Label8", "Panel5", 3, 1, 394, 23);
    row("mOut", "Panel5", 0, 25, 398, 241);
    row("TabSheet2", "PageControl1", 4, 24, 811, 513);
    row("Memo1", "TabSheet2", 0, 0, 811, 513);
}

void TestWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    QWidget *w = control(name);
    QVERIFY2(w, qPrintable(name));
    // A page has its geometry only while it is the one shown.
    if (w == m_form->TabSheet2 || m_form->TabSheet2->isAncestorOf(w)) {
        m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
        QCoreApplication::processEvents();
    }
    QWidget *p = DesignedParent(w);
    QVERIFY(p);
    QCOMPARE(p->objectName(), parent);
    QCOMPARE(QRect(w->mapTo(p, QPoint(0, 0)), w->size()), rect);
    QVERIFY(w->isVisible());
}

void TestWindow::startUpState()
{
    FormProbe &form = *m_form;
    QCOMPARE(form.PageControl1->count(), 2);
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
    QCOMPARE(form.PageControl1->tabText(0), QStringLiteral("Демонстрация"));
    QCOMPARE(form.PageControl1->tabText(1), QStringLiteral("Скопировать текст программы"));
    QCOMPARE(form.PageControl1->widget(1), form.TabSheet2);

    // The window's one step timer, and off. That its steps come a second apart is timed
    // where the automatic run is (tst_autorun).
    QCOMPARE(form.findChildren<OneShotTimer *>(), QList<OneShotTimer *>{form.Timer1});
    QVERIFY(!form.Timer1->isEnabled());

    QCOMPARE(form.NextStep, 0);
    QVERIFY(!form.Auto);
    for (BevelPanel *cell : {form.z_a, form.z_b}) {
        QCOMPARE(cell->caption(), QStringLiteral("?!"));
        QCOMPARE(CellState(cell), 0);
    }
    QCOMPARE(form.mOut->lines().count(), 0);
    QVERIFY(form.mOut->toPlainText().isEmpty());
    QCOMPARE(HighlightedLine(form), 0);

    QCOMPARE(form.Label4->text(),
             QStringLiteral("Задание: вычислить наибольший общий делитель двух целых чисел."));
    QVERIFY(form.Label4->alignment() & Qt::AlignHCenter);
    QCOMPARE(form.Label3->text(), QStringLiteral("Память:"));
    QCOMPARE(form.Label8->text(), QStringLiteral("Экран:"));
    QCOMPARE(form.Label2->text(), QStringLiteral("A:"));
    QCOMPARE(form.Label1->text(), QStringLiteral("B:"));
    for (Label *heading : {form.Label1, form.Label2, form.Label3, form.Label8})
        QVERIFY2(!heading->isEnabled(), qPrintable(heading->objectName()));
    QCOMPARE(form.Label3->fontColor(), clSilver);
    QCOMPARE(form.Label8->fontColor(), clSilver);
    QCOMPARE(form.Label2->fontColor(), clWindowText);
    QCOMPARE(form.Label1->fontColor(), clWindowText);
    QCOMPARE(form.z_a->fontColor(), clMaroon);
    QCOMPARE(form.z_b->fontColor(), clMaroon);

    // A short Russian line of our own in the bar's corner.
    const QString hint = form.Label9->text();
    QVERIFY(!hint.isEmpty());
    QVERIFY(std::any_of(hint.begin(), hint.end(), IsCyrillic));

    QCOMPARE(form.palette().color(QPalette::Window), ColorToQColor(clBtnFace));
    QCOMPARE(form.mOut->palette().color(QPalette::Base), ColorToQColor(clCream));
    for (BevelPanel *white : {form.NPanel, form.Panel1, form.CodePanel})
        QCOMPARE(white->color(), clWhite);
    QCOMPARE(form.Panel5->bevelOuter(), BevelPanel::Bevel::None);
    for (BevelPanel *raised : {form.Panel7, form.Panel6, form.Panel8, form.Panel2})
        QCOMPARE(raised->bevelOuter(), BevelPanel::Bevel::Raised);
}

void TestWindow::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("bbStart") << "bbStart" << "Start" << true;
    QTest::newRow("bbNext") << "bbNext" << "Next" << false;
    QTest::newRow("bbStop") << "bbStop" << "Stop" << false;
    QTest::newRow("bbAuto") << "bbAuto" << "Auto" << true;
    QTest::newRow("bbPauseAuto") << "bbPauseAuto" << "Pause" << false;
}

void TestWindow::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    auto *button = m_form->findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->isEnabled(), enabled);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->iconSize(), QSize(24, 24));
    QVERIFY(button->icon().availableSizes().contains(QSize(24, 24)));
}

void TestWindow::frame()
{
    FormProbe &form = *m_form;
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида."));
    QCOMPARE(form.size(), QSize(819, 541));
    QCOMPARE(form.minimumSize(), QSize(819, 541));
    QCOMPARE(form.maximumSize(), QSize(819, 541));
    QVERIFY(form.isWindow());

    // What the window manager is told: a close box only.
    for (Qt::WindowFlags flags : {form.windowFlags(), form.windowHandle()->flags()}) {
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }
    QCOMPARE(form.windowHandle()->minimumSize(), QSize(819, 541));
    QCOMPARE(form.windowHandle()->maximumSize(), QSize(819, 541));

    form.resize(1000, 700);
    QCOMPARE(form.size(), QSize(819, 541));

    // Centred on the desktop. The client-size rectangle is centred before the frame is known,
    // so the frame may stand off by up to half its own thickness.
    const QPoint centre = form.screen()->availableGeometry().center();
    const QPoint offset = form.frameGeometry().center() - centre;
    // A side without a frame counts as none: Wine reports its frame a pixel inside the
    // client area on the left and right.
    const QMargins frame(std::max(0, form.geometry().left() - form.frameGeometry().left()),
                         std::max(0, form.geometry().top() - form.frameGeometry().top()),
                         std::max(0, form.frameGeometry().right() - form.geometry().right()),
                         std::max(0, form.frameGeometry().bottom() - form.geometry().bottom()));
    QVERIFY2(qAbs(offset.x()) <= (frame.left() + frame.right()) / 2 + 1
                 && qAbs(offset.y()) <= (frame.top() + frame.bottom()) / 2 + 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestWindow::listing()
{
    const MemoLines &lines = m_form->Memo1->lines();
    QCOMPARE(lines.count(), ExpectedListing().size());
    for (int i = 0; i < ExpectedListing().size(); ++i)
        QCOMPARE(lines.at(i), ExpectedListing().at(i));
    QCOMPARE(m_form->Memo1->toPlainText(), ExpectedListing().join(u'\n'));
}

void TestWindow::listingCopiedExactly()
{
    Memo *memo = m_form->Memo1;
    m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
    memo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing copied yet"));

    QTest::keySequence(memo, QKeySequence::SelectAll);
    QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
    QTest::keySequence(memo, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), ExpectedListing().join(u'\n'));

    // Part of it, with the keyboard: the first line up to its end, then one more line.
    QTest::keySequence(memo, QKeySequence::MoveToStartOfDocument);
    QTest::keySequence(memo, QKeySequence::SelectEndOfLine);
    QTest::keySequence(memo, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), ExpectedListing().at(0));
    QTest::keySequence(memo, QKeySequence::SelectNextLine);
    QTest::keySequence(memo, QKeySequence::SelectEndOfLine);
    QTest::keySequence(memo, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), ExpectedListing().mid(0, 2).join(u'\n'));

    // And with the mouse: a double click takes the word under it.
    QTextCursor word(memo->document()->findBlockByNumber(0));
    word.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 10);
    const QPoint inEuclid = memo->cursorRect(word).center();
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, inEuclid);
    QTest::keySequence(memo, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Euclid"));
}

void TestWindow::textBoxesAreReadOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");  // a key sequence, or plain text to type

    for (const char *box : {"Memo1", "mOut"}) {
        const auto row = [box](const char *what, const char *keys) {
            QTest::addRow("%s %s", box, what) << QString::fromLatin1(box) << QString::fromLatin1(keys);
        };
        row("typing", "text:abc 12");
        row("backspace", "Backspace");
        row("delete", "Del");
        row("return", "Return");
        row("paste", "Ctrl+V");
        row("cut", "Ctrl+X");
        row("select all, then delete", "Ctrl+A, Del");
        row("select all, then type", "Ctrl+A, Z");
    }
}

void TestWindow::textBoxesAreReadOnly()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);

    auto *memo = m_form->findChild<Memo *>(box);
    QVERIFY(memo);
    if (memo == m_form->mOut) {
        memo->lines().append(QStringLiteral("Введите A: 12"));
        memo->lines().append(QStringLiteral("Введите B: "));
    } else {
        m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
    }
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    const QString before = memo->toPlainText();

    if (keys.startsWith(QLatin1String("text:")))
        QTest::keyClicks(memo, keys.mid(5));
    else
        QTest::keySequence(memo, QKeySequence(keys));

    QCOMPARE(memo->toPlainText(), before);
    QVERIFY(memo->isReadOnly());
}

void TestWindow::listingScrollsAndWraps()
{
    Memo *memo = m_form->Memo1;
    m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
    QCoreApplication::processEvents();
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo->verticalScrollBar()->isVisible());
    QVERIFY(memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(memo->wordWrapMode() == QTextOption::WordWrap
            || memo->wordWrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The screen: a vertical bar only, and the same wrapping.
    QCOMPARE(m_form->mOut->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(m_form->mOut->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m_form->mOut->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(m_form->mOut->wordWrapMode() == QTextOption::WordWrap
            || m_form->mOut->wordWrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// The listing's page is hidden at start-up. Its lines wait for the page to be shown before
// they are laid out (at start-up that would be work for a page nobody sees yet); once it
// is, every line is laid out in the listing's face, and each shows.
void TestWindow::listingIsLaidOutWhenFirstShown()
{
    Memo *memo = m_form->Memo1;
    const auto laidOut = [memo] {
        int lines = 0;
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
            lines += block.layout()->lineCount() > 0 ? 1 : 0;
        return lines;
    };
    QCOMPARE(laidOut(), 0);

    m_form->PageControl1->setCurrentWidget(m_form->TabSheet2);
    QCoreApplication::processEvents();
    QCOMPARE(laidOut(), ExpectedListing().size());

    const qreal faceHeight = QFontMetricsF(Faces::Font(Faces::Sans(), 24)).height();
    const QImage page = grabOf(memo->viewport());
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString where = QStringLiteral("line %1").arg(block.blockNumber() + 1);
        // As high as the face, rounded up to whole pixels as the layout rounds it (the face's
        // height has a fraction where the font engine measures it unhinted, as DirectWrite does).
        QCOMPARE(block.layout()->lineAt(0).height(), qreal(qCeil(faceHeight)));
        const QRect start = memo->cursorRect(QTextCursor(block));
        const QRect line = QRect(0, start.top(), page.width(), start.height()).intersected(page.rect());
        QVERIFY2(!line.isEmpty(), qPrintable(where));
        int ink = 0;
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY2(ink > 0, qPrintable(where));
    }
}

void TestWindow::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("monospace");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const auto row = [](const char *name, bool mono, int size, bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << mono << size << bold;
    };
    row("Form1", false, 11, false);
    row("PageControl1", false, 11, false);
    row("Label4", false, 11, false);
    row("bbStart", false, 11, false);
    row("Label9", false, 11, false);
    row("Label3", false, 19, false);
    row("Label8", false, 19, false);
    row("Label2", false, 24, true);
    row("Label1", false, 24, true);
    row("z_a", false, 40, true);
    row("z_b", false, 40, true);
    row("mOut", true, 27, true);
    row("Memo1", false, 24, false);
}

void TestWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(bool, monospace);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    // This machine has Wine's Tahoma and the Liberation faces; Courier New itself would do.
    QCOMPARE(Faces::Sans(), QStringLiteral("Tahoma"));
    QVERIFY2(Faces::Monospace() == QLatin1String("Courier New")
                 || Faces::Monospace() == QLatin1String("Liberation Mono"),
             qPrintable(Faces::Monospace()));

    QWidget *w = control(name);
    QVERIFY(w);
    const QFontInfo info(w->font());
    QCOMPARE(info.family(), monospace ? Faces::Monospace() : Faces::Sans());
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
}

void TestWindow::cyrillicHasRealGlyphs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("monospace");

    // Built here so the texts are the ones the window really shows.
    SetUpTestApplication();
    FormProbe form;
    const auto row = [](const char *what, const QString &control, const QString &text,
                        bool monospace = false) {
        QTest::newRow(what) << control << text << monospace;
    };
    row("Label4", QStringLiteral("Label4"), form.Label4->text());
    row("Label9", QStringLiteral("Label9"), form.Label9->text());
    row("Label3", QStringLiteral("Label3"), form.Label3->text());
    row("Label8", QStringLiteral("Label8"), form.Label8->text());
    row("tabs", QStringLiteral("PageControl1"),
        form.PageControl1->tabText(0) + form.PageControl1->tabText(1));
    row("listing", QStringLiteral("Memo1"), form.Memo1->toPlainText());
    row("code row 5", QStringLiteral("row"), form.ACodeString.at(4)->text());
    row("code row 14", QStringLiteral("row"), form.ACodeString.at(13)->text());
    row("screen", QStringLiteral("mOut"),
        QStringLiteral("Введите A: Введите B: НОД = Программа закончена... Ошибка ввода..."),
        true);
    row("dialog", QStringLiteral("dialog"), QStringLiteral("Ввод целого числа Введите A: "));
}

void TestWindow::cyrillicHasRealGlyphs()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, monospace);

    QFont font;
    if (control == QLatin1String("row")) {
        font = m_form->ACodeString.first()->font();
    } else if (control == QLatin1String("dialog")) {
        InputQueryDialog dialog(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A: "));
        font = dialog.findChild<QLabel *>()->font();
    } else {
        QWidget *w = control == QLatin1String("PageControl1")
                         ? m_form->PageControl1->tabBar()
                         : this->control(control);
        QVERIFY(w);
        font = w->font();
    }
    QVERIFY(std::any_of(text.begin(), text.end(), IsCyrillic));

    // The face itself must draw every letter: a fallback face would look foreign, a
    // missing glyph would show as a box.
    const QFontMetrics metrics(font);
    QCOMPARE(QFontInfo(font).family(), monospace ? Faces::Monospace() : Faces::Sans());
    for (char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        QVERIFY2(metrics.inFontUcs4(c),
                 qPrintable(QStringLiteral("U+%1 '%2' missing in %3")
                                .arg(uint(c), 4, 16, QLatin1Char('0'))
                                .arg(QString::fromUcs4(&c, 1), QFontInfo(font).family())));
    }
}

void TestWindow::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("name");

    for (const char *name : {"Label4", "Label9", "Label3", "Label8", "Label2", "Label1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A designed label has no room to spare: a wider face or a longer text would be clipped.
void TestWindow::textsFitTheirControls()
{
    QFETCH(QString, name);

    auto *label = m_form->findChild<Label *>(name);
    QVERIFY(label);
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px wide in %2")
                            .arg(metrics.horizontalAdvance(label->text()))
                            .arg(label->contentsRect().width())));
    QVERIFY(ClassicTextMetrics(label->font()).height() <= label->height());
}

namespace {

// The width of TEXT in FONT by the face's own advance widths (its hmtx table), as the
// type designer set them: no engine's hinting or rounding in it.
qreal DesignedWidth(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    if (hhea.size() < 36 || raw.unitsPerEm() <= 0)
        return -1;
    const auto *metrics = reinterpret_cast<const uchar *>(hmtx.constData());
    const quint32 longMetrics = qFromBigEndian<quint16>(hhea.constData() + 34);
    if (longMetrics == 0 || hmtx.size() < qsizetype(longMetrics) * 4)
        return -1;
    qreal units = 0;
    for (quint32 glyph : raw.glyphIndexesForString(text))
        units += qFromBigEndian<quint16>(metrics + 4 * std::min(glyph, longMetrics - 1));
    return units * raw.pixelSize() / raw.unitsPerEm();
}

} // namespace

void TestWindow::textKeepsItsDesignedWidth_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    QTest::newRow("tab") << "PageControl1" << QStringLiteral("Скопировать текст программы");
    QTest::newRow("task line") << "Label4"
                               << QStringLiteral("Задание: вычислить наибольший общий делитель двух целых чисел.");
    QTest::newRow("button caption") << "bbPauseAuto" << QStringLiteral("Pause");
    QTest::newRow("listing") << "Memo1" << QStringLiteral("writeln('НОД = ', a);");
}

// Letters are as wide as their face designs them, on every platform and under any hinting
// the desktop asks for: tab edges, button pictures and centred lines follow these widths,
// so a font engine that rounds each letter to whole pixels (Windows' full hinting makes a
// caption some 8 % wider) would move them.
void TestWindow::textKeepsItsDesignedWidth()
{
    QFETCH(QString, control);
    QFETCH(QString, text);

    QWidget *w = this->control(control);
    QVERIFY(w);
    const QFont font = control == QLatin1String("PageControl1")
                           ? m_form->PageControl1->tabBar()->font()
                           : w->font();
    QCOMPARE(QFontInfo(font).family(), Faces::Sans());
    const qreal designed = DesignedWidth(font, text);
    QVERIFY(designed > 0);
    const qreal drawn = QFontMetricsF(font).horizontalAdvance(text);
    // Each advance is kept to a 64th of a pixel, and the face's kerning pairs (left out of
    // the designed sum) move a letter by a fraction of one.
    QVERIFY2(qAbs(drawn - designed) <= 1 + text.size() / 64.0,
             qPrintable(QStringLiteral("%1 px drawn, %2 px designed").arg(drawn).arg(designed)));
}

void TestWindow::headingsKeepTheirColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("Label3") << "Label3" << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("Label8") << "Label8" << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("Label2") << "Label2" << ColorToQColor(clWindowText);
    QTest::newRow("Label1") << "Label1" << ColorToQColor(clWindowText);
}

// Disabled, yet drawn in their own colours: every pixel lies between the font colour and
// the face behind it, and the font colour itself is there in the strokes.
void TestWindow::headingsKeepTheirColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);

    QWidget *label = control(name);
    QVERIFY(label && !label->isEnabled());
    const QImage image = grabOf(label);
    const QRgb ink = colour.rgb();
    const int face = ColorToQColor(clBtnFace).red();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == ink)
                ++inked;
            QVERIFY2(IsGrey(p) && qRed(p) >= qRed(ink) && qRed(p) <= face,
                     qPrintable(QStringLiteral("#%1 at %2, %3")
                                    .arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                    .arg(x)
                                    .arg(y)));
        }
    }
    QVERIFY2(inked >= 10, qPrintable(QString::number(inked)));
}

void TestWindow::picturesHaveNoMagenta()
{
    // Enabled, every picture is drawn as it is; a disabled one is drawn greyed.
    for (QPushButton *button : m_form->findChildren<QPushButton *>())
        button->setEnabled(true);
    const QImage image = PictureGrab::Widget(m_form.get());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) != qRgb(0xFF, 0x00, 0xFF),
                     qPrintable(QStringLiteral("magenta at %1, %2").arg(x).arg(y)));
    }

    // And each picture is there: its dark face shows on the button.
    for (QPushButton *button : m_form->findChildren<QPushButton *>()) {
        const QImage face = grabOf(button);
        int dark = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                dark += qGray(face.pixel(x, y)) < 0x50;
        }
        QVERIFY2(dark >= 100, qPrintable(button->objectName()));
    }
}

// Label4's text is Cyrillic but for two stops: its strokes must reach the screen.
void TestWindow::cyrillicTextPaints()
{
    const QImage image = grabOf(m_form->Label4);
    int dark = 0;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 0x60) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(dark >= 200, qPrintable(QString::number(dark)));
    // Centred, and as wide as the face measures the text.
    const int width = QFontMetrics(m_form->Label4->font()).horizontalAdvance(m_form->Label4->text());
    QVERIFY2(qAbs((right - left + 1) - width) <= 4,
             qPrintable(QStringLiteral("inked %1 px, measured %2").arg(right - left + 1).arg(width)));
    QVERIFY(qAbs(left - (image.width() - 1 - right)) <= 4);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
