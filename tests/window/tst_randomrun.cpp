// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random walk over everything a user can do: click any of the five buttons
// (enabled or not), let the step timer tick when it is on, and answer the number dialog
// with a good number, a bad text, Cancel or its close box. After every action the window
// must agree with the reference model.
//
// A failure names the seed and lists the actions since the window was last idle. To replay
// one seed, or to walk longer:
//   EUCLID_RANDOM_SEED=<seed> EUCLID_RANDOM_ACTIONS=<count> build/tests/tst_randomrun

#include "formtest.h"
#include "referencemodel.h"

#include "toolkit/oneshottimer.h"

#include <QLabel>
#include <QRandomGenerator>

using Answer = ReferenceModel::Answer;
using Button = ReferenceModel::Button;

namespace {

constexpr int kDefaultActions = 5000;

// Row font colours as the model spells them.
QChar RowLetter(TColor colour)
{
    switch (colour) {
    case clWindowText: return u'w';
    case clBlack: return u'k';
    case clBlue: return u'b';
    case clGreen: return u'g';
    case clMaroon: return u'm';
    default: return u'?';
    }
}

Observation Observe(const TForm1 &form)
{
    Observation o;
    o.nextStep = form.NextStep;
    o.autoRun = form.Auto;
    o.timerOn = form.Timer1->isEnabled();
    o.buttons = {form.bbStart->isEnabled(), form.bbNext->isEnabled(), form.bbStop->isEnabled(),
                 form.bbAuto->isEnabled(), form.bbPauseAuto->isEnabled()};
    o.highlighted = HighlightedLine(form);
    for (const Label *row : form.ACodeString)
        o.rows += RowLetter(row->fontColor());
    o.aCaption = form.z_a->caption();
    o.aState = CellState(form.z_a);
    o.bCaption = form.z_b->caption();
    o.bState = CellState(form.z_b);
    o.screen = ScreenLines(form);
    o.a = form.x_a;
    o.b = form.x_b;
    return o;
}

QPushButton *ButtonOf(const TForm1 &form, Button button)
{
    const std::array<QPushButton *, ReferenceModel::kButtons> buttons{
        form.bbStart, form.bbNext, form.bbStop, form.bbAuto, form.bbPauseAuto};
    return buttons[button];
}

const char *const kButtonNames[] = {"Start", "Next", "Stop", "Auto", "Pause"};

// A click as the mouse gives it: through the window system at the button's centre, so
// that whatever the window system keeps from the window (a modal dialog) applies, and a
// disabled button gets nothing.
void ClickThroughWindow(const TForm1 &form, Button button)
{
    const QPushButton *target = ButtonOf(form, button);
    const QPoint centre = target->mapTo(&form, target->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Every dialog shown offscreen makes the platform plugin say that it cannot propagate size
// hints; thousands of them would bury a real failure's report.
QtMessageHandler g_previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    g_previousHandler(type, context, message);
}

// What showed while the dialog that an action opened was up.
struct DialogSeen {
    QString title;
    QString prompt;
    QString preset;
    int highlighted = -2;
    bool timerOn = false;
    bool applicationModal = false;
};

// Arms the answer to the dialog that an action may open, and notes in seen what showed
// while it was open. It is armed around every action, so a dialog the model does not
// expect is noticed (and cancelled) instead of hanging the test. clickBehind: a button of
// the main window that is clicked while the dialog is open, before it is answered; -1 for
// none. The flag tells whether the dialog came.
std::shared_ptr<bool> ArmDialog(const TForm1 &form, const Answer &answer, int clickBehind,
                                DialogSeen &seen)
{
    DialogAnswer reply;
    switch (answer.kind) {
    case Answer::Ok:
        reply = Type(answer.text);
        break;
    case Answer::Cancel:
        reply = Cancel();
        break;
    case Answer::Close:
        reply.kind = DialogAnswer::Close;
        break;
    }
    seen = {};
    reply.whileOpen = [&form, &seen, clickBehind](InputQueryDialog *dialog) {
        seen.title = dialog->windowTitle();
        if (const auto *prompt = dialog->findChild<QLabel *>())
            seen.prompt = prompt->text();
        seen.preset = dialog->edit()->text();
        seen.highlighted = HighlightedLine(form);
        seen.timerOn = form.Timer1->isEnabled();
        seen.applicationModal = dialog->windowModality() == Qt::ApplicationModal;
        if (clickBehind >= 0)
            ClickThroughWindow(form, Button(clickBehind));
    };
    return AnswerNextDialog(reply);
}

// The user's side of the walk: which action comes next and how a dialog is answered.
class RandomUser
{
public:
    explicit RandomUser(quint32 seed)
        : m_rng(seed)
    {
    }

    // -1 for a tick of the timer (offered only while it is on), else a button.
    int nextAction(bool timerOn)
    {
        // Next and the tick dominate so that runs get deep into the loop; Start, Stop and
        // Auto come often enough that runs also end and restart in every state.
        static constexpr int kWeights[] = {2, 9, 1, 2, 2};
        constexpr int kTickWeight = 9;
        int total = kTickWeight * timerOn;
        for (int w : kWeights)
            total += w;
        int pick = int(m_rng.bounded(total));
        for (int b = 0; b < ReferenceModel::kButtons; ++b) {
            if (pick < kWeights[b])
                return b;
            pick -= kWeights[b];
        }
        return -1;
    }

    // A button to click while the dialog is open, or -1 (most of the time).
    int buttonBehindDialog()
    {
        return m_rng.bounded(100) < 15 ? int(m_rng.bounded(ReferenceModel::kButtons)) : -1;
    }

    Answer answer()
    {
        const quint32 pick = m_rng.bounded(100);
        if (pick < 5)
            return {Answer::Cancel, {}, {}};
        if (pick < 8)
            return {Answer::Close, {}, {}};
        if (pick < 20)
            return {Answer::Ok, badText(), {}};
        const std::int32_t value = number();
        return {Answer::Ok, spell(value), value};
    }

private:
    std::int32_t number()
    {
        // Small positive values let runs reach the result; small others give zeros (the
        // endless loop), equal negatives and mixed signs (values that grow); values at
        // the 32-bit edges make the subtraction wrap around.
        static constexpr std::int32_t kEdges[] = {
            INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1, -1, 0, 1,
            1 << 30, -(1 << 30), 2, -2};
        const quint32 pick = m_rng.bounded(100);
        if (pick < 55)
            return std::int32_t(m_rng.bounded(1, 13));
        if (pick < 65)
            return std::int32_t(m_rng.bounded(13)) - 12;
        if (pick < 90)
            return kEdges[m_rng.bounded(quint32(std::size(kEdges)))];
        return std::int32_t(m_rng.generate());
    }

    // One of the accepted spellings of value, chosen at random.
    QString spell(std::int32_t value)
    {
        const auto pattern = std::uint32_t(value);
        const QString magnitude = QString::number(qAbs(qint64(value)));
        const QString sign = value < 0 ? QStringLiteral("-") : QString();
        switch (m_rng.bounded(9)) {
        case 0:
            return QString(int(m_rng.bounded(1, 4)), u' ') + QString::number(value);
        case 1:
            return value < 0 ? QString::number(value) : u'+' + magnitude;
        case 2:
            return sign + QStringLiteral("000") + magnitude;
        case 3:
            return u'$' + QString::number(pattern, 16).toUpper();
        case 4:
            return QStringLiteral("0x") + QString::number(pattern, 16);
        case 5:
            return QStringLiteral("X") + QString::number(pattern, 16).toUpper();
        case 6:
            // A sign before a prefix negates the pattern, modulo 2^32.
            return QStringLiteral("-$") + QString::number(std::uint32_t(0u - pattern), 16);
        default:
            return QString::number(value);
        }
    }

    QString badText()
    {
        static const QStringList kBad{
            QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("12 "),
            QStringLiteral("1.5"), QStringLiteral("1,5"), QStringLiteral("abc"),
            QStringLiteral("12a"), QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
            QStringLiteral("99999999999"), QStringLiteral("$100000000"),
            QStringLiteral("0x1FFFFFFFF"), QStringLiteral("+"), QStringLiteral("-"),
            QStringLiteral("$"), QStringLiteral("0x"), QStringLiteral("+-1"),
            QStringLiteral("--1"), QStringLiteral("1 2"), QStringLiteral("1e3"),
            QStringLiteral("$ 1"), QStringLiteral("0x-1"), QStringLiteral("00x1"),
            QStringLiteral("１２"), QStringLiteral("١٢"), QStringLiteral("१२")};
        return kBad[int(m_rng.bounded(quint32(kBad.size())))];
    }

    QRandomGenerator m_rng;
};

QString Describe(const Answer &answer)
{
    switch (answer.kind) {
    case Answer::Cancel:
        return QStringLiteral("Cancel");
    case Answer::Close:
        return QStringLiteral("close box");
    case Answer::Ok:
        break;
    }
    return QStringLiteral("OK \"%1\"%2").arg(answer.text,
                                             answer.value ? QString() : QStringLiteral(" (bad)"));
}

int ActionsPerSeed()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("EUCLID_RANDOM_ACTIONS", &ok);
    return ok && n > 0 ? n : kDefaultActions;
}

} // namespace

class TestRandomRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpTestApplication();
        g_previousHandler = qInstallMessageHandler(QuietHandler);
    }
    void randomWalk_data();
    void randomWalk();
};

void TestRandomRun::randomWalk_data()
{
    QTest::addColumn<quint32>("seed");
    bool ok = false;
    const auto only = quint32(qEnvironmentVariableIntValue("EUCLID_RANDOM_SEED", &ok));
    if (ok) {
        QTest::addRow("seed %u", only) << only;
        return;
    }
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 1000003u, 20240601u, 0xC0FFEEu})
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomRun::randomWalk()
{
    QFETCH(quint32, seed);
    const int actions = ActionsPerSeed();

    TForm1 form;
    // The walk delivers every tick itself; a real wait must never end in the middle of it.
    form.Timer1->setInterval(24 * 60 * 60 * 1000);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    ReferenceModel model;
    RandomUser user(seed);
    DialogSeen seen;
    QStringList sinceIdle;   // enough to replay the failure from a fresh window

    auto report = [&](int index, const QString &what) {
        QString log;
        const int shown = std::min<int>(sinceIdle.size(), 200);
        if (shown < sinceIdle.size())
            log += QStringLiteral("  (%1 earlier actions left out)\n").arg(sinceIdle.size() - shown);
        for (int i = sinceIdle.size() - shown; i < sinceIdle.size(); ++i)
            log += QStringLiteral("  %1. %2\n").arg(i + 1).arg(sinceIdle[i]);
        return QStringLiteral("seed %1, action %2 of %3: %4\nactions since the window was last idle:\n%5"
                              "replay: EUCLID_RANDOM_SEED=%1 EUCLID_RANDOM_ACTIONS=%3")
            .arg(seed).arg(index + 1).arg(actions).arg(what, log);
    };

    QVERIFY2(Observation::Differences(model.observation(), Observe(form)).isEmpty(),
             qPrintable(report(-1, Observation::Differences(model.observation(), Observe(form)))));

    for (int i = 0; i < actions; ++i) {
        if (model.isIdle())
            sinceIdle.clear();
        const int action = user.nextAction(model.timerOn());
        const auto button = Button(action);
        const QString prompt = action < 0 ? model.tickDialogPrompt() : model.dialogPrompt(button);
        const int dialogLine = model.dialogLine();
        const Answer answer = prompt.isEmpty() ? Answer{Answer::Cancel, {}, {}} : user.answer();

        QString description = action < 0 ? QStringLiteral("tick")
                                         : QLatin1String(kButtonNames[action]);
        if (action >= 0 && !model.isEnabled(button))
            description += QStringLiteral(" (disabled)");
        if (!prompt.isEmpty())
            description += QStringLiteral(" -> dialog, ") + Describe(answer);
        // Now and then the user tries the main window's buttons while the dialog is open.
        const int clickBehind = !prompt.isEmpty() ? user.buttonBehindDialog() : -1;
        if (clickBehind >= 0)
            description += QStringLiteral(", %1 clicked behind it first")
                               .arg(QLatin1String(kButtonNames[clickBehind]));
        sinceIdle << description;

        std::shared_ptr<bool> dialogCame = ArmDialog(form, answer, clickBehind, seen);
        if (action < 0) {
            // As the timer's wait ends.
            Q_EMIT form.Timer1->timer();
            model.tick(answer);
        } else {
            ClickThroughWindow(form, button);
            model.click(button, answer);
        }
        const bool opened = *dialogCame;
        dialogCame.reset();

        QString mismatch;
        if (opened != !prompt.isEmpty()) {
            mismatch = opened ? QStringLiteral("a dialog opened that should not")
                              : QStringLiteral("the dialog did not open");
        } else if (opened) {
            if (seen.title != QStringLiteral("Ввод целого числа") || seen.prompt != prompt
                || !seen.preset.isEmpty() || !seen.applicationModal)
                mismatch = QStringLiteral("dialog \"%1\" / \"%2\" preset \"%3\"")
                               .arg(seen.title, seen.prompt, seen.preset);
            else if (seen.highlighted != dialogLine)
                mismatch = QStringLiteral("row %1 highlighted behind the dialog, not %2")
                               .arg(seen.highlighted).arg(dialogLine);
            else if (seen.timerOn)
                mismatch = QStringLiteral("the timer ran while the dialog was open");
        }
        if (mismatch.isEmpty())
            mismatch = Observation::Differences(model.observation(), Observe(form));
        if (!mismatch.isEmpty())
            QFAIL(qPrintable(report(i, mismatch)));
    }
    qInfo("seed %u: %d actions agreed with the model", seed, actions);
}

QTEST_MAIN(TestRandomRun)
#include "tst_randomrun.moc"
