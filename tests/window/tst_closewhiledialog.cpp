// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window while a step's input dialog is open ends the program cleanly: the
// event loops end, the step finishes as an input error, and nothing is left running. Runs
// the application's own event loop, so it is a test program of its own: once an
// application has quit, no further dialog loop would run in the same process.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

class TestCloseWhileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void closingTheWindowEndsTheDialogAndTheProgram();
};

void TestCloseWhileDialog::closingTheWindowEndsTheDialogAndTheProgram()
{
    auto form = std::make_unique<FormProbe>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    bool closed = false;
    auto seen = AnswerNextDialog({DialogAnswer::Leave, {}, [&](InputQueryDialog *) {
                                      closed = form->close();
                                  }});
    // An automatic run: its first tick opens the dialog for A one second after Auto.
    QTimer::singleShot(0, form.get(), [&] { Click(form->bbAuto); });
    bool hung = false;
    QTimer::singleShot(10000, qApp, [&] {
        hung = true;
        QApplication::exit(1);
    });
    const int status = QApplication::exec();

    QVERIFY(!hung);
    QCOMPARE(status, 0);
    QVERIFY(*seen);
    QVERIFY(closed);
    QVERIFY(!form->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!form->Timer1->isEnabled());
    QVERIFY(!form->Auto);
    QCOMPARE(ScreenLines(*form),
             (QStringList{QStringLiteral("Введите A: "), QStringLiteral("Ошибка ввода..."),
                          QStringLiteral("Программа закончена...")}));
    form.reset();
}

QTEST_MAIN(TestCloseWhileDialog)
#include "tst_closewhiledialog.moc"
