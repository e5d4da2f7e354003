// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/inputquery.h"

#include "toolkit/textmetrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

InputQueryDialog::ShownHook &Hook()
{
    static InputQueryDialog::ShownHook hook;
    return hook;
}

} // namespace

void InputQueryDialog::setShownHook(ShownHook hook)
{
    Hook() = std::move(hook);
}

InputQueryDialog::InputQueryDialog(const QString &caption, const QString &prompt,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_prompt(new QLabel(prompt, this))
    , m_edit(new QLineEdit(this))
    // Set explicitly: stock button texts would follow whatever translation is installed.
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    // Written in its owner's face. The application font is not enough: a platform theme
    // (qt6ct) sets its own one once the event loop runs.
    if (parent)
        setFont(parent->window()->font());
    setWindowTitle(caption);
    setObjectName(QStringLiteral("InputQueryDialog"));
    m_edit->setObjectName(QStringLiteral("edit"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    m_edit->setMaxLength(kMaxLength);
    m_edit->setMinimumWidth(ClassicTextMetrics(m_edit->font()).averageCharWidth * 40);
    m_prompt->setBuddy(m_edit);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString InputQueryDialog::text() const
{
    return m_edit->text();
}

void InputQueryDialog::setText(const QString &text)
{
    m_edit->setText(text);
}

// Centred on the screen rather than on the parent, and placed by us: not every window
// manager centres dialogs.
void InputQueryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
        m_edit->setFocus();
    }
    // A copy: the hook may set another one while it runs.
    if (const ShownHook hook = Hook())
        hook(this);
}

bool InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    InputQueryDialog dialog(caption, prompt, parent);
    dialog.setText(value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.text();
    return true;
}
