// SPDX-License-Identifier: GPL-3.0-or-later
// The window used from the keyboard alone: Tab walks the button bar in its designed order,
// Space presses the focused button, no other key does anything, and the focus shows.

#include "formtest.h"
#include "picturecomparison.h"

#include "toolkit/oneshottimer.h"

#include <QAction>
#include <QImage>
#include <QShortcut>

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init();
    void cleanup();

    void tabWalksTheButtonBarInOrder();
    void tabSkipsDisabledButtons();
    void spacePressesTheFocusedButton_data();
    void spacePressesTheFocusedButton();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void focusIsVisible();
    // The focus kept on the bar (FocusRing) as each pressed button disables itself.
    void spaceAfterSpaceStepsThroughARun();

private:
    QList<QPushButton *> buttonBar() const;
    void tabTo(QPushButton *button);

    FormProbe *m_form = nullptr;
};

void TestKeyboard::init()
{
    m_form = new FormProbe;
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestKeyboard::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

QList<QPushButton *> TestKeyboard::buttonBar() const
{
    return {m_form->bbStart, m_form->bbNext, m_form->bbStop, m_form->bbAuto,
            m_form->bbPauseAuto};
}

// Presses Tab until the button has the focus, as a student would. Callers check
// QTest::currentTestFailed() after it: keys meant for the button would go elsewhere.
void TestKeyboard::tabTo(QPushButton *button)
{
    for (int i = 0; i < 20 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_form,
                        Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestKeyboard::tabWalksTheButtonBarInOrder()
{
    for (QPushButton *button : buttonBar())
        button->setEnabled(true);
    const QList<QPushButton *> order = buttonBar();
    tabTo(order.first());
    if (QTest::currentTestFailed())
        return;
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    // And back.
    for (int i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
}

// What the student meets: at start only Start and Auto can be reached, during a manual run
// Next, Stop and Pause.
void TestKeyboard::tabSkipsDisabledButtons()
{
    tabTo(m_form->bbStart);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(m_form->bbStart, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->bbAuto);

    // Space on Start starts a manual run. Start disables itself, and once the press has
    // been handled the button bar's focus ring hands the focus to the first enabled button
    // after it: Next, without a Tab.
    QTest::keyClick(m_form->bbAuto, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_form->bbStart);
    QTest::keyClick(m_form->bbStart, Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), m_form->bbNext);
    QTest::keyClick(m_form->bbNext, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->bbStop);
    QTest::keyClick(m_form->bbStop, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->bbPauseAuto);
}

void TestKeyboard::spacePressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("before");  // "" idle, "start" manual run, "auto" automatic run
    QTest::addColumn<QString>("button");

    QTest::newRow("Start") << "" << "bbStart";
    QTest::newRow("Next") << "start" << "bbNext";
    QTest::newRow("Stop") << "start" << "bbStop";
    QTest::newRow("Auto") << "" << "bbAuto";
    QTest::newRow("Pause") << "auto" << "bbPauseAuto";
}

void TestKeyboard::spacePressesTheFocusedButton()
{
    QFETCH(QString, before);
    QFETCH(QString, button);
    if (before == QLatin1String("start"))
        Click(m_form->bbStart);
    else if (before == QLatin1String("auto"))
        Click(m_form->bbAuto);

    auto *target = m_form->findChild<QPushButton *>(button);
    QVERIFY(target);
    tabTo(target);
    if (QTest::currentTestFailed())
        return;
    int clicks = 0;
    connect(target, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    std::shared_ptr<bool> dialogSeen;
    if (button == QLatin1String("bbNext"))
        dialogSeen = AnswerNextDialog(Type(QStringLiteral("3")));

    QTest::keyClick(target, Qt::Key_Space);

    QCOMPARE(clicks, 1);
    // The press did what a click does.
    if (button == QLatin1String("bbStart")) {
        QCOMPARE(HighlightedLine(*m_form), 5);
    } else if (button == QLatin1String("bbNext")) {
        QVERIFY(*dialogSeen);
        QCOMPARE(m_form->z_a->caption(), QStringLiteral("3"));
    } else if (button == QLatin1String("bbStop")) {
        QCOMPARE(ScreenLines(*m_form).last(), QStringLiteral("Программа закончена..."));
    } else if (button == QLatin1String("bbAuto")) {
        QVERIFY(m_form->Auto);
        QVERIFY(m_form->Timer1->isEnabled());
    } else {
        QVERIFY(!m_form->Auto);
        QVERIFY(m_form->bbNext->isEnabled());
    }
}

// The program has no keyboard shortcuts: letters, Return and the function keys leave an
// idle window idle, whichever button has the focus.
void TestKeyboard::otherKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("S") << int(Qt::Key_S) << int(Qt::NoModifier);
    QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier);
    QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("F9") << int(Qt::Key_F9) << int(Qt::NoModifier);
}

void TestKeyboard::otherKeysDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(m_form->findChildren<QShortcut *>().isEmpty());
    QVERIFY(m_form->findChildren<QAction *>().isEmpty());
    for (QPushButton *button : buttonBar())
        QVERIFY(button->shortcut().isEmpty());

    for (QPushButton *focused : {m_form->bbStart, m_form->bbAuto}) {
        tabTo(focused);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(HighlightedLine(*m_form), 0);
        QVERIFY(m_form->bbStart->isEnabled());
        QVERIFY(!m_form->Timer1->isEnabled());
        QVERIFY(ScreenLines(*m_form).isEmpty());
    }
}

// The focused button is drawn differently, and only it: the window's pixels change in and
// just around the button that has the focus.
void TestKeyboard::focusIsVisible()
{
    tabTo(m_form->bbStart);
    if (QTest::currentTestFailed())
        return;
    const QImage focused = PictureGrab::Widget(m_form);
    QApplication::focusWidget()->clearFocus();
    QVERIFY(!QApplication::focusWidget());
    const QImage unfocused = PictureGrab::Widget(m_form);
    const PictureComparison comparison(unfocused, focused, PictureComparison::Mode::Exact);
    QVERIFY(comparison.sizesAgree());
    const QRect changed = comparison.differingArea();
    QVERIFY2(!changed.isEmpty(), "the focus does not show");
    const QRect button(m_form->bbStart->mapTo(m_form, QPoint(0, 0)), m_form->bbStart->size());
    QVERIFY2(button.adjusted(-3, -3, 3, 3).contains(changed),
             qPrintable(QStringLiteral("changed %1,%2 %3x%4").arg(changed.x()).arg(changed.y())
                            .arg(changed.width()).arg(changed.height())));
    // Not a dot: the mark is seen along the button.
    QVERIFY(changed.width() >= button.width() / 2);
}

// A student at the keyboard: Space on Start, then Space again and again on Next.
void TestKeyboard::spaceAfterSpaceStepsThroughARun()
{
    FormProbe &form = *m_form;
    form.bbStart->setFocus();

    QTest::keyClick(form.bbStart, Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), form.bbNext);
    QCOMPARE(form.NextStep, 1);

    auto seen = AnswerNextDialog(Type(QStringLiteral("7")));
    QTest::keyClick(form.bbNext, Qt::Key_Space);
    QVERIFY(*seen);
    QCoreApplication::processEvents();
    // The dialog took the focus while it was open; the window gives it back to Next when
    // it is active again (which the offscreen platform leaves to the test).
    QCOMPARE(form.focusWidget(), form.bbNext);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.NextStep, 5);

    form.bbStop->setFocus();
    QTest::keyClick(form.bbStop, Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(form.NextStep, 0);
    QCOMPARE(QApplication::focusWidget(), form.bbAuto);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
