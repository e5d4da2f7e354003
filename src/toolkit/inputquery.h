// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The standard modal one-line input dialog: a caption, a prompt, one edit field and the
// buttons "OK" (the default) and "Cancel". It opens centred on the screen.
class InputQueryDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 255;

    InputQueryDialog(const QString &caption, const QString &prompt, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QLineEdit *edit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The seam through which the tests and benchmarks answer the dialog as a person would:
    // the hook is called each time a dialog has been shown, before its event loop runs, so
    // that they need not search the application for a modal window. The dialog stays the
    // real one, answered through its own field and buttons. The program sets no hook, and
    // without one nothing differs.
    using ShownHook = std::function<void(InputQueryDialog *dialog)>;
    static void setShownHook(ShownHook hook);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_prompt;
    QLineEdit *m_edit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// Asks for one line of text. value presets the field; on OK it receives the edited text
// and the result is true. On Cancel, or when the dialog is closed, value is left as it
// was and the result is false.
bool InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value);
