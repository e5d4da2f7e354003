// SPDX-License-Identifier: GPL-3.0-or-later
// The number dialog: its caption, prompt, buttons and frame, what each way of closing it
// gives back, and where it comes up.

#include "formtest.h"

#include <QLabel>
#include <QScreen>

#include <memory>

// Checks the dialog first on its own, by reading its parts, and then through InputQuery, fed by
// the rows of inputQuery_data. InputQuery does not return until the dialog is closed, so the
// answer is filled in and handed to AnswerNextDialog before the call. While the dialog is open,
// the whileOpen callback measures it and, where the row asks for it, types into it. What it
// measures stays in locals of the test, which are checked after the call returns.
class TestInputQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void inputDialogLooks();
    void inputQuery_data();
    void inputQuery();
};

void TestInputQuery::inputDialogLooks()
{
    InputQueryDialog dialog(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A: "));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ввод целого числа"));
    // With no name given, findChild returns the first label it meets, so this relies on the prompt
    // being that one.
    auto *prompt = dialog.findChild<QLabel *>();
    QVERIFY(prompt);
    QCOMPARE(prompt->text(), QStringLiteral("Введите A: "));
    QCOMPARE(dialog.edit()->maxLength(), 255);
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog.okButton()->isDefault());
    QVERIFY(!dialog.cancelButton()->isDefault());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestInputQuery::inputQuery_data()
{
    QTest::addColumn<QString>("how");     // OK, Cancel, close, Return, Escape
    QTest::addColumn<QString>("before");  // the value given to the dialog
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    const QString long300(300, u'7');
    QTest::newRow("OK") << "OK" << "" << "12" << true << "12";
    QTest::newRow("OK keeps blanks") << "OK" << "" << " 12 " << true << " 12 ";
    QTest::newRow("OK with nothing typed") << "OK" << "" << "" << true << "";
    // Expects the 5 back although typed is empty, so an empty answer.text has to leave the field
    // as it stands rather than clear it.
    QTest::newRow("OK with the preset") << "OK" << "5" << "" << true << "5";
    QTest::newRow("Return") << "Return" << "" << "18" << true << "18";
    // Of the 300 sevens 255 come back; the 45 past the field's maxLength are dropped and the
    // answer is still accepted.
    QTest::newRow("at most 255 characters")
        << "OK" << "" << long300 << true << QString(255, u'7');
    QTest::newRow("Cancel") << "Cancel" << "5" << "12" << false << "5";
    QTest::newRow("closed") << "close" << "5" << "12" << false << "5";
    QTest::newRow("Escape") << "Escape" << "5" << "12" << false << "5";
}

void TestInputQuery::inputQuery()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(QString, after);

    DialogAnswer answer;
    QString shownText;
    // Starts far from the centre, so that the centring check cannot pass on a value that was never
    // measured.
    QPoint offCentre(1000, 1000);
    QMargins frame;
    answer.whileOpen = [&](InputQueryDialog *dialog) {
        // Read before any key is sent, because it is compared with the preset and not with the
        // typed text.
        shownText = dialog->text();
        const QRect outer = dialog->frameGeometry();
        const QRect inner = dialog->geometry();
        // These margins set the tolerance at the end: 1 pixel left, right and below with 30 on top
        // allows (1 + 1) / 2 + 1 = 2 across and (30 + 1) / 2 + 1 = 16 down.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        offCentre = outer.center() - dialog->screen()->availableGeometry().center();
        if (how == QLatin1String("Return") || how == QLatin1String("Escape")) {
            QTest::keyClicks(dialog->edit(), typed);
            QTest::keyClick(dialog->edit(), how == QLatin1String("Return") ? Qt::Key_Return
                                                                        : Qt::Key_Escape);
        }
    };
    if (how == QLatin1String("OK")) {
        answer.kind = DialogAnswer::Ok;
        answer.text = typed;
    } else if (how == QLatin1String("Cancel")) {
        answer.kind = DialogAnswer::Cancel;
        // The capture copies the earlier callback before the assignment replaces it, so the new
        // one measures first and then types, and does not call itself.
        answer.whileOpen = [whileOpen = answer.whileOpen, typed](InputQueryDialog *dialog) {
            whileOpen(dialog);
            QTest::keyClicks(dialog->edit(), typed);
        };
    } else {
        // Closed by its window's close box, or already answered by a key.
        answer.kind = DialogAnswer::Close;
    }
    const std::shared_ptr<bool> seen = AnswerNextDialog(answer);

    // The owner stands in a corner: the dialog must still come up in the screen's centre.
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QString value = before;
    const bool accepted =
        InputQuery(&owner, QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A: "), value);

    QVERIFY(*seen);
    QCOMPARE(shownText, before);
    QCOMPARE(accepted, result);
    QCOMPARE(value, after);
    // Centred on the screen, to within the frame the platform adds.
    QVERIFY2(qAbs(offCentre.x()) <= (frame.left() + frame.right()) / 2 + 1
                 && qAbs(offCentre.y()) <= (frame.top() + frame.bottom()) / 2 + 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

QTEST_MAIN(TestInputQuery)
#include "tst_inputquery.moc"
