// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus stays on a row of buttons when the focused one disables itself, and
// is left alone when it is elsewhere.

#include "formtest.h"

#include "toolkit/focusring.h"

#include <QHBoxLayout>
#include <QLineEdit>

class TestFocusRing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void focusMovesToTheNextEnabledButton_data();
    void focusMovesToTheNextEnabledButton();
    void focusElsewhereIsLeftAlone();
};

namespace {

// A row of three buttons and a text box after them, the box being where Qt would put the
// focus on its own.
struct Row {
    QWidget window;
    QPushButton *buttons[3];
    QLineEdit *box;

    Row()
    {
        auto *layout = new QHBoxLayout(&window);
        for (auto &b : buttons) {
            b = new QPushButton(QStringLiteral("b"), &window);
            layout->addWidget(b);
        }
        box = new QLineEdit(&window);
        layout->addWidget(box);
        new FocusRing({buttons[0], buttons[1], buttons[2]}, &window);
    }
};

} // namespace

void TestFocusRing::focusMovesToTheNextEnabledButton_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("enabledAfter");   // one letter per button, E or D
    QTest::addColumn<int>("focusedAfter");       // -1: the focus stays off the row

    QTest::newRow("first disables itself, second is on") << 0 << "DEE" << 1;
    QTest::newRow("first disables itself and the second") << 0 << "DDE" << 2;
    QTest::newRow("last wraps round to the first") << 2 << "EDD" << 0;
    QTest::newRow("all off: focus stays where Qt put it") << 0 << "DDD" << -1;
    QTest::newRow("still enabled: nothing to do") << 1 << "EEE" << 1;
}

void TestFocusRing::focusMovesToTheNextEnabledButton()
{
    QFETCH(int, pressed);
    QFETCH(QString, enabledAfter);
    QFETCH(int, focusedAfter);

    Row row;
    for (int i = 0; i < 3; ++i) {
        QObject::connect(row.buttons[i], &QPushButton::clicked, &row.window, [&row, enabledAfter] {
            // Disabling first and enabling later, as a click handler often does.
            for (int j = 0; j < 3; ++j) {
                if (enabledAfter.at(j) == u'D')
                    row.buttons[j]->setEnabled(false);
            }
            for (int j = 0; j < 3; ++j) {
                if (enabledAfter.at(j) == u'E')
                    row.buttons[j]->setEnabled(true);
            }
        });
    }
    row.window.show();
    row.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&row.window));
    row.buttons[pressed]->setFocus();
    QTest::keyClick(row.buttons[pressed], Qt::Key_Space);
    QCoreApplication::processEvents();

    QWidget *expected = focusedAfter >= 0 ? row.buttons[focusedAfter] : nullptr;
    if (expected)
        QCOMPARE(QApplication::focusWidget(), expected);
    else
        QCOMPARE(QApplication::focusWidget(), row.box);
}

void TestFocusRing::focusElsewhereIsLeftAlone()
{
    Row row;
    row.window.show();
    row.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&row.window));
    row.box->setFocus();
    row.buttons[0]->setEnabled(false);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), row.box);
}

QTEST_MAIN(TestFocusRing)
#include "tst_focusring.moc"
