// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A reference model of the demonstration: what the window must hold and show after any
// sequence of clicks, ticks and dialog answers, worked out from the program's rules alone
// (the states, the button table, the finish routine, Auto and the step timer). It shares
// no code with the window, so a fault in the window cannot hide in the model as well.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// One observation of the program, as the model predicts it or as the window shows it.
struct Observation {
    int nextStep = 0;
    bool autoRun = false;
    bool timerOn = false;
    // Enabled switches of Start, Next, Stop, Auto and Pause, in that order.
    std::array<bool, 5> buttons{};
    int highlighted = 0;          // 0 when no row is highlighted
    // Row font colours, one letter per listing line: w window text (as created),
    // k black, b blue, g green, m maroon.
    QString rows;
    QString aCaption;
    int aState = 0;               // -1 read, 0 idle, 1 written
    QString bCaption;
    int bState = 0;
    QStringList screen;
    // The demonstrated program's variables, once a run has stored them.
    std::optional<std::int32_t> a;
    std::optional<std::int32_t> b;

    // Names every field in which the two differ; empty when they agree. Variables that
    // expected does not know yet are not compared.
    static QString Differences(const Observation &expected, const Observation &actual);
};

class ReferenceModel
{
public:
    enum Button { Start, Next, Stop, Auto, Pause };
    static constexpr int kButtons = 5;

    // How the user answers a number dialog. value is set only when text is a number the
    // program must accept; a Cancel or a closed dialog counts as empty text.
    struct Answer {
        enum Kind { Ok, Cancel, Close } kind = Ok;
        QString text;
        std::optional<std::int32_t> value;
    };

    ReferenceModel();

    const Observation &observation() const { return m_seen; }
    bool isEnabled(Button button) const { return m_seen.buttons[button]; }
    bool timerOn() const { return m_seen.timerOn; }
    bool isIdle() const;

    // The prompt of the dialog that the action opens, or an empty text when it opens none.
    QString dialogPrompt(Button button) const;
    QString tickDialogPrompt() const;
    // The row highlighted while the dialog of the current state is open.
    int dialogLine() const;

    // A click on a disabled button does nothing; answer is used only if a dialog opens.
    void click(Button button, const Answer &answer);
    // The timer's tick; only meaningful while the timer is on.
    void tick(const Answer &answer);

private:
    void setButtons(bool start, bool next, bool stop, bool autoButton, bool pause);
    void step(const Answer &answer);
    bool read(const Answer &answer, std::optional<std::int32_t> &variable, QString &caption,
              int &cellState);
    void finish();
    void colourRows(std::initializer_list<int> lines, QChar colour);
    void colourAllRows(QChar colour);
    QString promptFor(int state) const;

    Observation m_seen;
};

// ---------------------------------------------------------------------------------------

// x - y as a 32-bit register computes it: the exact difference, folded back into range.
inline std::int32_t WrappedDifference(std::int32_t x, std::int32_t y)
{
    constexpr std::int64_t kWrap = std::int64_t(1) << 32;
    std::int64_t d = std::int64_t(x) - std::int64_t(y);
    if (d > INT32_MAX)
        d -= kWrap;
    else if (d < INT32_MIN)
        d += kWrap;
    return std::int32_t(d);
}

inline QString Observation::Differences(const Observation &expected, const Observation &actual)
{
    QStringList out;
    auto check = [&out](const char *what, const auto &e, const auto &a, auto show) {
        if (!(e == a))
            out << QStringLiteral("%1: expected %2, window %3").arg(QLatin1String(what), show(e), show(a));
    };
    auto number = [](const auto &v) { return QString::number(v); };
    auto flag = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    auto text = [](const QString &v) { return u'"' + v + u'"'; };
    auto lines = [](const QStringList &v) { return u'[' + v.join(QStringLiteral(" | ")) + u']'; };
    auto buttons = [](const std::array<bool, 5> &v) {
        QString s;
        for (bool on : v)
            s += on ? u'E' : u'D';
        return s;
    };

    check("NextStep", expected.nextStep, actual.nextStep, number);
    check("Auto", expected.autoRun, actual.autoRun, flag);
    check("Timer1 enabled", expected.timerOn, actual.timerOn, flag);
    check("buttons (Start Next Stop Auto Pause)", expected.buttons, actual.buttons, buttons);
    check("highlighted row", expected.highlighted, actual.highlighted, number);
    check("row fonts", expected.rows, actual.rows, text);
    check("z_a caption", expected.aCaption, actual.aCaption, text);
    check("z_a state", expected.aState, actual.aState, number);
    check("z_b caption", expected.bCaption, actual.bCaption, text);
    check("z_b state", expected.bState, actual.bState, number);
    check("screen", expected.screen, actual.screen, lines);
    if (expected.a)
        check("x_a", *expected.a, actual.a.value_or(0), number);
    if (expected.b)
        check("x_b", *expected.b, actual.b.value_or(0), number);
    return out.join(QStringLiteral("; "));
}

inline ReferenceModel::ReferenceModel()
{
    // As the window is first shown: idle, Auto enabled by the layout, nothing highlighted,
    // rows in the window text colour, both cells showing "?!" on the idle background.
    setButtons(true, false, false, true, false);
    m_seen.rows = QString(15, u'w');
    m_seen.aCaption = m_seen.bCaption = QStringLiteral("?!");
}

inline bool ReferenceModel::isIdle() const
{
    return m_seen.nextStep == 0 && !m_seen.autoRun && !m_seen.timerOn && m_seen.buttons[Start];
}

inline QString ReferenceModel::promptFor(int state) const
{
    if (state == 1)
        return QStringLiteral("Введите A: ");
    if (state == 6)
        return QStringLiteral("Введите B: ");
    return {};
}

inline QString ReferenceModel::dialogPrompt(Button button) const
{
    // Start and Auto perform state 0, which reads nothing; only Next can reach a read.
    if (button != Next || !isEnabled(Next))
        return {};
    return promptFor(m_seen.nextStep);
}

inline QString ReferenceModel::tickDialogPrompt() const
{
    return m_seen.timerOn ? promptFor(m_seen.nextStep) : QString();
}

inline int ReferenceModel::dialogLine() const
{
    return m_seen.nextStep == 1 ? 6 : 8;
}

inline void ReferenceModel::setButtons(bool start, bool next, bool stop, bool autoButton, bool pause)
{
    m_seen.buttons = {start, next, stop, autoButton, pause};
}

inline void ReferenceModel::click(Button button, const Answer &answer)
{
    if (!isEnabled(button))
        return;
    switch (button) {
    case Start:
        setButtons(false, true, true, false, true);
        m_seen.highlighted = 0;
        m_seen.autoRun = false;
        m_seen.nextStep = 0;
        step(answer);
        break;
    case Next:
        step(answer);
        break;
    case Stop:
        finish();
        break;
    case Auto:
        setButtons(false, false, true, false, true);
        m_seen.autoRun = true;
        m_seen.nextStep = 0;
        step(answer);
        m_seen.timerOn = true;
        break;
    case Pause:
        // Only Next changes; Start, Stop and Auto stay as they are.
        if (m_seen.autoRun) {
            m_seen.autoRun = false;
            m_seen.timerOn = false;
            m_seen.buttons[Next] = true;
        } else {
            m_seen.buttons[Next] = false;
            m_seen.autoRun = true;
            m_seen.timerOn = true;
        }
        break;
    }
}

inline void ReferenceModel::tick(const Answer &answer)
{
    if (!m_seen.timerOn)
        return;
    m_seen.timerOn = false;
    step(answer);
}

inline void ReferenceModel::colourRows(std::initializer_list<int> lines, QChar colour)
{
    for (int line : lines)
        m_seen.rows[line - 1] = colour;
}

inline void ReferenceModel::colourAllRows(QChar colour)
{
    m_seen.rows.fill(colour);
}

inline void ReferenceModel::step(const Answer &answer)
{
    Observation &s = m_seen;
    switch (s.nextStep) {
    case 0:
        s.highlighted = 5;
        s.screen = QStringList{QStringLiteral("Введите A: ")};
        s.nextStep = 1;
        break;
    case 1:
        s.highlighted = 6;
        if (!read(answer, s.a, s.aCaption, s.aState))
            return;
        s.nextStep = 5;
        break;
    case 5:
        s.highlighted = 7;
        s.aState = 0;
        s.screen << QStringLiteral("Введите B: ");
        s.nextStep = 6;
        break;
    case 6:
        s.highlighted = 8;
        if (!read(answer, s.b, s.bCaption, s.bState))
            return;
        s.nextStep = 30;
        break;
    case 30:
        s.highlighted = 9;
        colourAllRows(u'k');
        colourRows({9, 10, 11, 12, 13}, u'b');
        s.aState = s.bState = -1;
        s.nextStep = *s.a == *s.b ? 40 : 10;
        break;
    case 10:
        s.highlighted = 10;
        s.aState = s.bState = -1;
        if (*s.a > *s.b) {
            s.nextStep = 20;
            colourRows({10}, u'g');
        } else {
            s.nextStep = 25;
            colourRows({10}, u'm');
        }
        colourRows({11}, u'g');
        colourRows({12, 13}, u'm');
        break;
    case 20:
        s.highlighted = 11;
        s.bState = -1;
        s.a = WrappedDifference(*s.a, *s.b);
        s.aCaption = QString::number(*s.a);
        s.aState = 1;
        s.nextStep = 30;
        break;
    case 25:
        s.highlighted = 13;
        s.aState = -1;
        s.b = WrappedDifference(*s.b, *s.a);
        s.bCaption = QString::number(*s.b);
        s.bState = 1;
        s.nextStep = 30;
        break;
    case 40:
        s.highlighted = 14;
        colourAllRows(u'k');
        s.bState = 0;
        s.aState = -1;
        s.screen << QStringLiteral("НОД = ") + QString::number(*s.a);
        s.nextStep = 70;
        break;
    case 70:
        finish();
        return;
    }
    if (s.autoRun)
        s.timerOn = true;
}

// The read of states 1 and 6. On a bad answer: the error line, the finish routine, and
// nothing else (variable, cell and the prompt's line stay as they were).
inline bool ReferenceModel::read(const Answer &answer, std::optional<std::int32_t> &variable,
                                 QString &caption, int &cellState)
{
    if (answer.kind != Answer::Ok || !answer.value) {
        m_seen.screen << QStringLiteral("Ошибка ввода...");
        finish();
        return false;
    }
    variable = *answer.value;
    caption = QString::number(*answer.value);
    cellState = 1;
    m_seen.screen.last() += answer.text;
    return true;
}

inline void ReferenceModel::finish()
{
    Observation &s = m_seen;
    s.timerOn = false;
    s.autoRun = false;
    s.nextStep = 0;
    s.highlighted = 0;
    setButtons(true, false, false, true, false);
    s.aCaption = s.bCaption = QStringLiteral("?!");
    s.aState = s.bState = 0;
    colourAllRows(u'k');
    s.screen << QStringLiteral("Программа закончена...");
}
