// SPDX-License-Identifier: GPL-3.0-or-later
// The window natively on Wayland (run by tests/e2e/wayland/CMakeLists.txt under a headless Weston):
// one window with the caption, fixed at the designed size, the input dialog modal over
// it, a whole automatic run on the real step timer, and a close as the compositor asks
// for it that ends the event loop with status 0.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

#include <QWindow>

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void oneFixedWindowWithTheCaption();
    void automaticRunWithTheDialogModalOverTheWindow();
    void closingEndsTheProgramWithStatusZero();

private:
    FormProbe *m_form = nullptr;
};

void TestWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    SetUpTestApplication();
    m_form = new FormProbe;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestWayland::cleanupTestCase()
{
    delete m_form;
}

void TestWayland::oneFixedWindowWithTheCaption()
{
    QList<QWindow *> shown;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->isVisible())
            shown << w;
    }
    QCOMPARE(shown.size(), 1);
    QWindow *window = shown.first();
    QCOMPARE(window, m_form->windowHandle());
    QCOMPARE(window->title(),
             QStringLiteral("Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида."));
    const QSize designed(819, 541);
    QCOMPARE(window->minimumSize(), designed);
    QCOMPARE(window->maximumSize(), designed);
    // The compositor's first configure leaves the size to the client; it must keep it.
    QCOMPARE(window->size(), designed);
    QCOMPARE(m_form->size(), designed);
}

void TestWayland::automaticRunWithTheDialogModalOverTheWindow()
{
    QWindow *window = m_form->windowHandle();
    int dialogs = 0;
    const auto checkModal = [&](InputQueryDialog *dialog) {
        ++dialogs;
        QWindow *own = dialog->windowHandle();
        QVERIFY(own);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(own->modality(), Qt::ApplicationModal);
        // Over the window: Wayland stacks a dialog by its parent, set as transient parent.
        QCOMPARE(own->transientParent(), window);
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(QGuiApplication::modalWindow(), own);
    };
    Click(m_form->bbAuto);
    for (const QString &value : {QStringLiteral("12"), QStringLiteral("18")}) {
        DialogAnswer answer = Type(value);
        answer.whileOpen = checkModal;
        auto seen = AnswerNextDialog(answer);
        QTRY_VERIFY_WITH_TIMEOUT(*seen, 10000);
    }
    QCOMPARE(dialogs, 2);
    QTRY_COMPARE_WITH_TIMEOUT(ButtonStates(*m_form), QStringLiteral("EDDED"), 60000);
    QCOMPARE(ScreenLines(*m_form),
             (QStringList{QStringLiteral("Введите A: 12"), QStringLiteral("Введите B: 18"),
                          QStringLiteral("НОД = 6"), QStringLiteral("Программа закончена...")}));
    QVERIFY(!m_form->Timer1->isEnabled());
}

// The Wayland plug-in turns the compositor's close request (the title bar's close box, or
// the desktop's "close window") into a close of the window's QWindow.
void TestWayland::closingEndsTheProgramWithStatusZero()
{
    QWindow *window = m_form->windowHandle();
    QTimer::singleShot(0, window, [window] { window->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(TestWayland)
#include "wayland_window.moc"
