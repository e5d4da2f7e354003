// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile text in the number dialog: overlong text, line breaks, control characters, a NUL,
// bidirectional and invisible marks, emoji, digits and signs of other scripts, entered by
// typing, by pasting or as an input method commits it. Each must take the input-error
// path and leave nothing else changed, and the program must go on working afterwards.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

enum class Entry {
    Typed,    // key by key; characters beyond ASCII arrive as an input method sends them
    Pasted,   // from the clipboard with Ctrl+V
    Set,      // the whole text at once, as an input method or a drop commits it
};

void Enter(QLineEdit *edit, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Typed:
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Set:
        edit->setText(text);
        break;
    }
}

const QString kPromptA = QStringLiteral("Введите A: ");
const QString kPromptB = QStringLiteral("Введите B: ");
const QString kInputError = QStringLiteral("Ошибка ввода...");
const QString kFinished = QStringLiteral("Программа закончена...");

// Next until the run has finished, answering the dialogs with a and b.
void RunToTheEnd(TForm1 &form, const QString &a, const QString &b)
{
    auto seenA = AnswerNextDialog(Type(a));
    Click(form.bbStart);
    Click(form.bbNext);
    QVERIFY(*seenA);
    Click(form.bbNext);
    auto seenB = AnswerNextDialog(Type(b));
    Click(form.bbNext);
    QVERIFY(*seenB);
    for (int guard = 0; form.NextStep != 0 && guard < 100; ++guard)
        Click(form.bbNext);
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void givesTheInputError_data();
    void givesTheInputError();
};

void TestHostileInput::givesTheInputError_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("second");   // answered in the dialog for B, after A = 12

    const QChar nul(0);
    // Length: the field holds at most 255 characters.
    QTest::newRow("255 nines") << Entry::Typed << QString(255, u'9') << false;
    QTest::newRow("256 digits, cut to 255") << Entry::Pasted << u'1' + QString(255, u'0') << false;
    QTest::newRow("255 letters") << Entry::Set << QString(255, u'x') << true;
    // Line breaks, pasted or set at once.
    QTest::newRow("pasted 12 LF 34") << Entry::Pasted << QStringLiteral("12\n34") << false;
    QTest::newRow("set 12 LF 34") << Entry::Set << QStringLiteral("12\n34") << true;
    QTest::newRow("pasted 12 LF") << Entry::Pasted << QStringLiteral("12\n") << false;
    QTest::newRow("pasted 12 CR LF") << Entry::Pasted << QStringLiteral("12\r\n") << true;
    QTest::newRow("pasted LF 12") << Entry::Pasted << QStringLiteral("\n12") << false;
    QTest::newRow("line separator") << Entry::Set << QStringLiteral("12\u202834") << false;
    // Control characters and the NUL: a reader that stops at the NUL would take 12.
    QTest::newRow("NUL alone") << Entry::Set << QString(nul) << false;
    QTest::newRow("12 NUL") << Entry::Set << QStringLiteral("12") + nul << false;
    QTest::newRow("12 NUL 3") << Entry::Pasted << QStringLiteral("12") + nul + u'3' << true;
    QTest::newRow("tab 12") << Entry::Set << QStringLiteral("\t12") << false;
    QTest::newRow("12 ESC") << Entry::Set << QStringLiteral("12\x1b") << false;
    QTest::newRow("SOH 12") << Entry::Pasted << QStringLiteral("\x01" "12") << false;
    QTest::newRow("12 DEL") << Entry::Set << QStringLiteral("12\x7f") << false;
    QTest::newRow("C1 control") << Entry::Set << QStringLiteral("\u008512") << false;
    // Bidirectional and invisible marks around good digits.
    QTest::newRow("RLO 12") << Entry::Typed << QStringLiteral("\u202E12") << false;
    QTest::newRow("12 RLO") << Entry::Pasted << QStringLiteral("12\u202E") << true;
    QTest::newRow("RLM -5") << Entry::Typed << QStringLiteral("\u200F-5") << false;
    QTest::newRow("LRM 12") << Entry::Set << QStringLiteral("\u200E12") << false;
    QTest::newRow("zero-width space") << Entry::Pasted << QStringLiteral("\u200B12") << false;
    QTest::newRow("byte order mark") << Entry::Set << QStringLiteral("\uFEFF12") << false;
    QTest::newRow("no-break space") << Entry::Typed << QStringLiteral("\u00A012") << false;
    QTest::newRow("combining accent") << Entry::Typed << QStringLiteral("1\u03012") << false;
    // Emoji, also outside the basic plane and as a keycap that starts with a digit.
    QTest::newRow("emoji") << Entry::Pasted << QStringLiteral("😀") << false;
    QTest::newRow("12 emoji") << Entry::Set << QStringLiteral("12😀") << true;
    QTest::newRow("keycap one") << Entry::Pasted << QStringLiteral("1\uFE0F\u20E3") << false;
    QTest::newRow("lone surrogate") << Entry::Set << QString(QChar(0xD800)) + u'1' << false;
    // Digits and signs of other scripts.
    QTest::newRow("full-width 12") << Entry::Typed << QStringLiteral("１２") << false;
    QTest::newRow("Arabic-Indic 12") << Entry::Typed << QStringLiteral("١٢") << false;
    QTest::newRow("Eastern Arabic-Indic 12") << Entry::Pasted << QStringLiteral("۱۲") << true;
    QTest::newRow("Devanagari 12") << Entry::Typed << QStringLiteral("१२") << false;
    QTest::newRow("mixed scripts 1٢") << Entry::Set << QStringLiteral("1٢") << false;
    QTest::newRow("mathematical bold 12") << Entry::Pasted << QStringLiteral("𝟏𝟐") << false;
    QTest::newRow("superscript two") << Entry::Typed << QStringLiteral("²") << false;
    QTest::newRow("minus sign U+2212") << Entry::Typed << QStringLiteral("−5") << false;
    QTest::newRow("full-width minus") << Entry::Typed << QStringLiteral("－5") << true;
    QTest::newRow("full-width dollar") << Entry::Typed << QStringLiteral("＄1F") << false;
}

void TestHostileInput::givesTheInputError()
{
    QFETCH(Entry, how);
    QFETCH(QString, text);
    QFETCH(bool, second);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Values no answer here could produce: a store would show.
    form.x_a = 424242;
    form.x_b = 434343;

    QString inField;
    DialogAnswer answer{DialogAnswer::Ok, {}, [&](InputQueryDialog *dialog) {
                            Enter(dialog->edit(), how, text);
                            inField = dialog->edit()->text();
                        }};
    QStringList expected;
    if (second) {
        auto seenA = AnswerNextDialog(Type(QStringLiteral("12")));
        Click(form.bbStart);
        Click(form.bbNext);
        QVERIFY(*seenA);
        Click(form.bbNext);
        auto seen = AnswerNextDialog(answer);
        Click(form.bbNext);
        QVERIFY(*seen);
        QCOMPARE(form.x_a, 12);
        QCOMPARE(form.x_b, 434343);
        expected = QStringList{kPromptA + QStringLiteral("12"), kPromptB, kInputError, kFinished};
    } else {
        auto seen = AnswerNextDialog(answer);
        Click(form.bbStart);
        Click(form.bbNext);
        QVERIFY(*seen);
        QCOMPARE(form.x_a, 424242);
        expected = QStringList{kPromptA, kInputError, kFinished};
    }

    const QByteArray field = "the field held \"" + inField.toUtf8() + "\" ("
                             + QByteArray::number(inField.size()) + " characters)";
    // The conversion must have seen the hostile text itself, not an empty field.
    QVERIFY2(inField == text.left(InputQueryDialog::kMaxLength), field);
    QVERIFY2(ScreenLines(form) == expected, field + ", screen: " + ScreenLines(form).join(u'|').toUtf8());
    QCOMPARE(form.z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form.z_a), 0);
    QCOMPARE(form.z_b->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form.z_b), 0);
    QCOMPARE(HighlightedLine(form), 0);
    QCOMPARE(form.NextStep, 0);
    QVERIFY(!form.Auto);
    QVERIFY(!form.Timer1->isEnabled());
    QVERIFY(form.bbStart->isEnabled() && form.bbAuto->isEnabled());
    QVERIFY(!form.bbNext->isEnabled() && !form.bbStop->isEnabled()
            && !form.bbPauseAuto->isEnabled());

    // And the program goes on as before.
    RunToTheEnd(form, QStringLiteral("12"), QStringLiteral("18"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ScreenLines(form), (QStringList{kPromptA + QStringLiteral("12"), kPromptB + QStringLiteral("18"),
                                             QStringLiteral("НОД = 6"), kFinished}));
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
