// SPDX-License-Identifier: GPL-3.0-or-later
// The manual run driven as a person would: Start, then Next after Next, answering the real
// input dialog, checked after every click.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

// Plays one whole manual run on a single form and compares the window with a table of expected
// states after every click. Each row says which button to click, what to type if a dialog opens,
// and what the cells, code rows and screen must then show. The rows depend on their order, because
// every click starts from the NextStep that the click before it left.
class TestManualRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void runWith12And18();
};

namespace {

// The state is compared with NextStep before the click, the remaining expectations after it. A
// null typed means that no answer is prepared for a dialog, and rows holds a key into rowPictures,
// not the colours themselves.
struct Step {
    const char *click;       // "start" or "next"
    const char *typed;       // the answer to this step's dialog, if it shows one
    int state;               // the state the step performed
    int highlighted;         // row highlighted afterwards, 0 for none
    const char *a;           // z_a's caption
    int aState;
    const char *b;
    int bState;
    const char *rows;        // RowColours afterwards
    QStringList screen;
};

} // namespace

void TestManualRun::runWith12And18()
{
    const QString untouched(15, u'w');
    const QString loop = QStringLiteral("kkkkkkkkbbbbbkk");
    // This picture and the next differ only in their tenth character, m when a is below b and g
    // when it is above.
    const QString aBelowB = QStringLiteral("kkkkkkkkbmgmmkk");
    const QString aAboveB = QStringLiteral("kkkkkkkkbggmmkk");
    const QString black(15, u'k');
    const QStringList promptA{QStringLiteral("Введите A: ")};
    // The answer joins the prompt's own line, so this replaces promptA instead of adding a line to
    // it.
    const QStringList withA{QStringLiteral("Введите A: 12")};
    const QStringList promptB = withA + QStringList{QStringLiteral("Введите B: ")};
    const QStringList withB = withA + QStringList{QStringLiteral("Введите B: 18")};
    const QStringList result = withB + QStringList{QStringLiteral("НОД = 6")};
    const QStringList finished = result + QStringList{QStringLiteral("Программа закончена...")};

    // With 12 and 18, state 25 makes b 18 - 12 = 6, then state 20 makes a 12 - 6 = 6. The next
    // test in state 30 finds them equal and leads to state 40, which prints 6.
    const QList<Step> steps{
        {"start", nullptr, 0, 5, "?!", 0, "?!", 0, "", promptA},
        {"next", "12", 1, 6, "12", 1, "?!", 0, "", withA},
        {"next", nullptr, 5, 7, "12", 0, "?!", 0, "", promptB},
        {"next", "18", 6, 8, "12", 0, "18", 1, "", withB},
        {"next", nullptr, 30, 9, "12", -1, "18", -1, "loop", withB},
        {"next", nullptr, 10, 10, "12", -1, "18", -1, "aBelowB", withB},
        {"next", nullptr, 25, 13, "12", -1, "6", 1, "aBelowB", withB},
        {"next", nullptr, 30, 9, "12", -1, "6", -1, "loop", withB},
        {"next", nullptr, 10, 10, "12", -1, "6", -1, "aAboveB", withB},
        {"next", nullptr, 20, 11, "6", 1, "6", -1, "aAboveB", withB},
        {"next", nullptr, 30, 9, "6", -1, "6", -1, "loop", withB},
        {"next", nullptr, 40, 14, "6", -1, "6", 0, "black", result},
        {"next", nullptr, 70, 0, "?!", 0, "?!", 0, "black", finished},
    };
    const QHash<QString, QString> rowPictures{
        {QString(), untouched}, {QStringLiteral("loop"), loop},
        {QStringLiteral("aBelowB"), aBelowB}, {QStringLiteral("aAboveB"), aAboveB},
        {QStringLiteral("black"), black}};

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    int clickNumber = 0;
    for (const Step &step : steps) {
        ++clickNumber;
        const QByteArray where = QByteArray("click ") + QByteArray::number(clickNumber) + " ("
                                 + step.click + ", state " + QByteArray::number(step.state) + ")";
        QCOMPARE(form.NextStep, step.state);
        std::shared_ptr<bool> dialogSeen;
        // No row expects -2, so the check after the click fails if the callback never ran.
        int highlightedWhileOpen = -2;
        if (step.typed) {
            DialogAnswer answer = Type(QString::fromLatin1(step.typed));
            answer.whileOpen = [&](InputQueryDialog *dialog) {
                highlightedWhileOpen = HighlightedLine(form);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Ввод целого числа"));
            };
            // Must be set up before the click, as the dialog opens and is answered while Click is
            // still running.
            dialogSeen = AnswerNextDialog(answer);
        }
        Click(QByteArray(step.click) == "start" ? form.bbStart : form.bbNext);

        if (step.typed) {
            QVERIFY2(*dialogSeen, where);
            QVERIFY2(highlightedWhileOpen == step.highlighted, where);
        }
        QVERIFY2(HighlightedLine(form) == step.highlighted, where);
        QVERIFY2(form.z_a->caption() == QLatin1String(step.a), where);
        QVERIFY2(CellState(form.z_a) == step.aState, where);
        QVERIFY2(form.z_b->caption() == QLatin1String(step.b), where);
        QVERIFY2(CellState(form.z_b) == step.bState, where);
        QVERIFY2(RowColours(form) == rowPictures.value(QLatin1String(step.rows)),
                 where + " rows " + RowColours(form).toLatin1());
        QVERIFY2(ScreenLines(form) == step.screen,
                 where + " screen " + ScreenLines(form).join(u'|').toUtf8());

        // State 70 ends the run, so its row alone expects the idle buttons again.
        const bool running = step.state != 70;
        QVERIFY2(ButtonStates(form) == (running ? "DEEDE" : "EDDED"), where);
        QVERIFY2(!form.Timer1->isEnabled(), where);
        QVERIFY2(!form.Auto, where);
    }
    // The loop checks NextStep only before a click, so the last click's result is checked here.
    QCOMPARE(form.NextStep, 0);
}

QTEST_MAIN(TestManualRun)
#include "tst_manualrun.moc"
