// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstates.h"

#include "dialoganswerer.h"
#include "faces.h"
#include "picturegrab.h"
#include "tform1.h"
#include "toolkit/inputquery.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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

// One answer for each dialog the state's steps open, as a person gives it: the text typed
// and OK. The pictured dialog of a dialog state is drawn with its answer typed, then
// cancelled, since the picture is all it is for. The flags tell whether each dialog came.
QList<std::shared_ptr<bool>> ArmAnswers(const WindowState &state, TForm1 &form,
                                        std::optional<QImage> &dialogPicture)
{
    QList<std::shared_ptr<bool>> armed;
    for (int i = 0; i < state.answers.size(); ++i) {
        const QString text = state.answers.at(i);
        const bool pictured = state.shot == WindowState::Shot::DialogOverWindow
                              && i == state.answers.size() - 1;
        if (!pictured) {
            armed << AnswerNextDialog(Type(text));
            continue;
        }
        const auto drawOpen = [&form, &dialogPicture, text](InputQueryDialog *dialog) {
            TypeInto(dialog->edit(), text);
            dialogPicture = DialogOverWindow(form, dialog);
        };
        armed << AnswerNextDialog({DialogAnswer::Cancel, {}, drawOpen});
    }
    return armed;
}

} // namespace

const QList<WindowState> &WindowStates()
{
    using Shot = WindowState::Shot;
    const QStringList run{QStringLiteral("12"), QStringLiteral("18")};
    // With 12 and 18 the steps go: lines 5, 6, 7, 8, then the loop 9, 10, 13, 9, 10, 11,
    // 9 and line 14, which writes the answer.
    static const QList<WindowState> states{
        {QStringLiteral("idle"), QStringLiteral("the window as it opens"), {}, 0, Shot::Window},
        {QStringLiteral("dialog"), QStringLiteral("the dialog for a, with 12 typed"),
         {QStringLiteral("12")}, 2, Shot::DialogOverWindow},
        {QStringLiteral("run"),
         QStringLiteral("12 and 18, line 10 done: the loop, both branches, a and b read"), run, 6,
         Shot::Window},
        {QStringLiteral("written"), QStringLiteral("12 and 18, line 13 done: b written"), run, 7,
         Shot::Window},
        {QStringLiteral("branch-then"),
         QStringLiteral("12 and 6, line 10 done: the condition holds, the then branch"), run, 9,
         Shot::Window},
        {QStringLiteral("answer"), QStringLiteral("12 and 18, line 14 done: the answer 6"), run, 12,
         Shot::Window},
        {QStringLiteral("error"), QStringLiteral("12a typed for a: the input is refused"),
         {QStringLiteral("12a")}, 2, Shot::Window},
        {QStringLiteral("listing"), QStringLiteral("the second page, the program's text"), {}, 0,
         Shot::ListingPage},
    };
    return states;
}

QImage RenderState(const WindowState &state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};

    std::optional<QImage> dialogPicture;
    const QList<std::shared_ptr<bool>> armed = ArmAnswers(state, form, dialogPicture);
    for (int step = 0; step < state.steps; ++step)
        QTest::mouseClick(step == 0 ? form.bbStart : form.bbNext, Qt::LeftButton);
    // A dialog that never came means the steps did not reach the state the table names.
    for (const std::shared_ptr<bool> &came : std::as_const(armed)) {
        if (!*came)
            return {};
    }

    switch (state.shot) {
    case WindowState::Shot::Window:
        return PictureGrab::Widget(&form);
    case WindowState::Shot::DialogOverWindow:
        return dialogPicture.value_or(QImage());
    case WindowState::Shot::ListingPage:
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        return PictureGrab::Widget(&form);
    }
    return {};
}

QString FacesInUse()
{
    return QStringLiteral("%1 / %2").arg(Faces::Sans(), Faces::Monospace());
}
