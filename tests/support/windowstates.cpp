// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstates.h"

#include "dialoganswerer.h"
#include "faces.h"
#include "picturegrab.h"
#include "tform1.h"
#include "toolkit/inputquery.h"
#include "windowstatestext.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The dialog and the window are both centred on the screen, so the dialog is drawn
// centred over the window, where a person sees it. Like the window, it is drawn without
// the frame a window manager would give it; a line in the palette's shadow colour keeps
// its grey face apart from the window's.
QImage DialogOverWindow(TForm1 &form, InputQueryDialog *dialog)
{
    QImage picture = PictureGrab::Widget(&form);
    const QImage box = PictureGrab::Widget(dialog);
    QPainter painter(&picture);
    QRect where(QPoint(0, 0), box.size());
    where.moveCenter(picture.rect().center());
    painter.drawImage(where.topLeft(), box);
    painter.setPen(dialog->palette().color(QPalette::Shadow));
    painter.drawRect(where.adjusted(-1, -1, 0, 0));
    return picture;
}

// The table's answers are ASCII, which QTest types as keys.
void TypeInto(QLineEdit *edit, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(edit, c.toLatin1());
}

std::optional<WindowState::Shot> ShotNamed(const QString &name)
{
    if (name == QLatin1String("window"))
        return WindowState::Shot::Window;
    if (name == QLatin1String("dialog"))
        return WindowState::Shot::DialogOverWindow;
    if (name == QLatin1String("listing"))
        return WindowState::Shot::ListingPage;
    return std::nullopt;
}

// "Next=12", "Start"; empty for anything but a known button.
std::optional<WindowState::Click> ClickNamed(const QString &word)
{
    WindowState::Click click;
    const qsizetype equals = word.indexOf(u'=');
    click.button = equals < 0 ? word : word.left(equals);
    if (click.button != QLatin1String("Start") && click.button != QLatin1String("Next"))
        return std::nullopt;
    click.answered = equals >= 0;
    if (click.answered)
        click.answer = word.mid(equals + 1);
    return click;
}

std::optional<WindowState> StateOfLine(const QString &line, QString *why)
{
    const QStringList fields = line.split(u'|');
    if (fields.size() != 4) {
        *why = QStringLiteral("%1 fields, not 4").arg(fields.size());
        return std::nullopt;
    }
    WindowState state;
    state.name = fields.at(0).trimmed();
    state.what = fields.at(3).trimmed();
    if (state.name.isEmpty() || state.what.isEmpty()) {
        *why = QStringLiteral("no name or no description");
        return std::nullopt;
    }
    for (const QString &word : fields.at(1).split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<WindowState::Click> click = ClickNamed(word);
        if (!click) {
            *why = QStringLiteral("no button %1").arg(word);
            return std::nullopt;
        }
        state.clicks << *click;
    }
    const std::optional<WindowState::Shot> shot = ShotNamed(fields.at(2).trimmed());
    if (!shot) {
        *why = QStringLiteral("no shot %1").arg(fields.at(2));
        return std::nullopt;
    }
    state.shot = *shot;
    if (state.shot == WindowState::Shot::DialogOverWindow
        && (state.clicks.isEmpty() || !state.clicks.constLast().answered)) {
        *why = QStringLiteral("a dialog shot whose last click opens no dialog");
        return std::nullopt;
    }
    return state;
}

// The click's answer as a person gives it: the text typed and OK. The pictured dialog of
// a dialog state is drawn with its answer typed, then cancelled, since the picture is all
// it is for.
std::shared_ptr<bool> ArmAnswer(const WindowState::Click &click, bool pictured, TForm1 &form,
                                QImage &dialogPicture)
{
    if (!pictured)
        return AnswerNextDialog(Type(click.answer));
    const QString text = click.answer;
    const auto drawOpen = [&form, &dialogPicture, text](InputQueryDialog *dialog) {
        TypeInto(dialog->edit(), text);
        dialogPicture = DialogOverWindow(form, dialog);
    };
    return AnswerNextDialog({DialogAnswer::Cancel, {}, drawOpen});
}

} // namespace

QList<WindowState> ParseWindowStates(const QString &text, QString *error)
{
    QList<WindowState> states;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QString why;
        const std::optional<WindowState> state = StateOfLine(line, &why);
        const bool repeated =
            state && std::any_of(states.cbegin(), states.cend(),
                                 [&](const WindowState &s) { return s.name == state->name; });
        if (repeated)
            why = QStringLiteral("a second state %1").arg(state->name);
        if (!state || repeated) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return {};
        }
        states << *state;
    }
    if (states.isEmpty())
        *error = QStringLiteral("no state");
    return states;
}

const QList<WindowState> &WindowStates()
{
    static const QList<WindowState> states = [] {
        QString error;
        QList<WindowState> parsed =
            ParseWindowStates(QString::fromUtf8(kWindowStatesText), &error);
        if (parsed.isEmpty())
            qFatal("windowstates.txt: %s", qPrintable(error));
        return parsed;
    }();
    return states;
}

const WindowState &WindowStateNamed(const QString &name)
{
    for (const WindowState &state : WindowStates()) {
        if (state.name == name)
            return state;
    }
    qFatal("no window state %s", qPrintable(name));
}

bool ReachState(TForm1 &form, const WindowState &state, QImage &dialogPicture)
{
    for (qsizetype i = 0; i < state.clicks.size(); ++i) {
        const WindowState::Click &click = state.clicks.at(i);
        const bool pictured = state.shot == WindowState::Shot::DialogOverWindow
                              && i == state.clicks.size() - 1;
        std::shared_ptr<bool> came;
        if (click.answered)
            came = ArmAnswer(click, pictured, form, dialogPicture);
        QTest::mouseClick(click.button == QLatin1String("Start") ? form.bbStart : form.bbNext,
                          Qt::LeftButton);
        // A dialog that never came means the clicks did not reach the state the table
        // names.
        if (came && !*came)
            return false;
    }
    if (state.shot == WindowState::Shot::ListingPage)
        form.PageControl1->setCurrentWidget(form.TabSheet2);
    return true;
}

QImage RenderState(const WindowState &state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    QImage dialogPicture;
    if (!ReachState(form, state, dialogPicture))
        return {};
    return state.shot == WindowState::Shot::DialogOverWindow ? dialogPicture
                                                              : PictureGrab::Widget(&form);
}

QString FacesInUse()
{
    return QStringLiteral("%1 / %2").arg(Faces::Sans(), Faces::Monospace());
}
