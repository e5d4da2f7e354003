// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window through Qt's accessibility interface: names,
// roles and values of the controls, and the change events it hears while a run goes on.

#include "formtest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>

#include <algorithm>
#include <iterator>

namespace {

// One accessibility event as a screen reader would have read it when it arrived.
struct Heard {
    QAccessible::Event type;
    QObject *object;
    QAccessible::Role role;
    QString name;
    QString description;
    QString removed;   // text events: what went
    QString inserted;  // text events: what came
    bool showing;      // on screen when the event came (a reader ignores hidden objects)
    QByteArray className;  // the object may be gone when the log is read
};

QList<Heard> &Log()
{
    static QList<Heard> log;
    return log;
}

void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !iface->isValid())
        return;
    Heard heard{event->type(), event->object(), iface->role(), iface->text(QAccessible::Name),
                iface->text(QAccessible::Description), {}, {}, !iface->state().invisible,
                QByteArray(event->object() ? event->object()->metaObject()->className() : "")};
    switch (event->type()) {
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        heard.removed = update->textRemoved();
        heard.inserted = update->textInserted();
        break;
    }
    case QAccessible::TextInserted:
        heard.inserted = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        heard.removed = static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
        break;
    default:
        break;
    }
    Log().append(heard);
}

QList<Heard> HeardFrom(const QObject *object, QAccessible::Event type)
{
    QList<Heard> found;
    for (const Heard &heard : std::as_const(Log())) {
        if (heard.object == object && heard.type == type)
            found.append(heard);
    }
    return found;
}

// The events a screen reader speaks, as one line each: who, and what it hears.
QStringList Spoken(const QList<Heard> &log)
{
    QStringList lines;
    for (const Heard &heard : log) {
        if (!heard.showing)
            continue;
        const QString who = heard.name.trimmed();
        switch (heard.type) {
        case QAccessible::Focus:
            lines << QStringLiteral("фокус — %1 %2").arg(who, heard.description).trimmed();
            break;
        case QAccessible::DialogStart:
            lines << QStringLiteral("диалог — %1").arg(who);
            break;
        case QAccessible::NameChanged:
            lines << QStringLiteral("новое имя — %1").arg(who);
            break;
        case QAccessible::DescriptionChanged:
            lines << QStringLiteral("%1 — %2").arg(who, heard.description.isEmpty()
                                                          ? QStringLiteral("(описание снято)")
                                                          : heard.description);
            break;
        case QAccessible::TextUpdated:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
            if (!heard.inserted.isEmpty())
                lines << QStringLiteral("%1 — «%2»").arg(who, heard.inserted);
            else if (!heard.removed.isEmpty())
                lines << QStringLiteral("%1 — удалено «%2»").arg(who, heard.removed);
            break;
        default:
            break;
        }
    }
    return lines;
}

QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Events reach the test only through a platform accessibility bridge.
const char kNoBridge[] = "No accessibility bridge on this platform; the AT-SPI run checks events";

bool HasCyrillic(const QString &text)
{
    for (QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void buttonsArePressedThroughTheirAction();
    void cellShowsItsCaptionAsValueAndText_data();
    void cellShowsItsCaptionAsValueAndText();
    void captionChangeIsReported_data();
    void captionChangeIsReported();
    void highlightedRowIsTheCurrentRow();
    void oneStepIsHeard();

private:
    FormProbe *m_form = nullptr;
    QAccessible::UpdateHandler m_previousHandler = nullptr;
};

void TestAccessibility::initTestCase()
{
    SetUpTestApplication();
    m_previousHandler = QAccessible::installUpdateHandler(Record);
    // Qt hands events to the handler only while a reader is connected. The offscreen
    // platform has no accessibility bridge, so there the tests of events are skipped and
    // only what a reader reads is checked; tests/e2e/x11/CMakeLists.txt runs this program
    // again on an X server with the desktop's accessibility bus (AT-SPI), where the bridge
    // comes up and every test runs.
    if (qEnvironmentVariableIsSet("EUCLID_ACCESSIBILITY_BUS"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

void TestAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(m_previousHandler);
}

void TestAccessibility::init()
{
    m_form = new FormProbe;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    Log().clear();
}

void TestAccessibility::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void TestAccessibility::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    const QString none;
    QTest::newRow("Start") << "bbStart" << QAccessible::PushButton << "Start" << none;
    QTest::newRow("Next") << "bbNext" << QAccessible::PushButton << "Next" << none;
    QTest::newRow("Stop") << "bbStop" << QAccessible::PushButton << "Stop" << none;
    QTest::newRow("Auto") << "bbAuto" << QAccessible::PushButton << "Auto" << none;
    QTest::newRow("Pause") << "bbPauseAuto" << QAccessible::PushButton << "Pause" << none;
    QTest::newRow("cell a") << "z_a" << QAccessible::StaticText << "Ячейка a" << "?!";
    QTest::newRow("cell b") << "z_b" << QAccessible::StaticText << "Ячейка b" << "?!";
    QTest::newRow("screen") << "mOut" << QAccessible::EditableText << "Экран" << none;
    QTest::newRow("listing") << "Memo1" << QAccessible::EditableText << "Текст программы"
                             << none;
    QTest::newRow("code area") << "CodePanel" << QAccessible::Pane << "Код программы" << none;
    QTest::newRow("task") << "Label4" << QAccessible::StaticText
                          << "Задание: вычислить наибольший общий делитель двух целых чисел."
                          << none;
}

void TestAccessibility::controlsHaveNamesAndRoles()
{
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);

    auto *widget = m_form->findChild<QWidget *>(object);
    QVERIFY(widget);
    QAccessibleInterface *iface = Accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (!value.isNull())
        QCOMPARE(iface->text(QAccessible::Value), value);
    // The English captions and the bare names say little to a Russian-speaking student.
    if (role == QAccessible::PushButton || role == QAccessible::EditableText)
        QVERIFY2(HasCyrillic(iface->text(QAccessible::Description)), qPrintable(object));
    // Reachable from the window down, as a screen reader walks it.
    QAccessibleInterface *up = iface;
    while (up && up->object() != m_form)
        up = up->parent();
    QVERIFY(up);
}

// A screen reader presses a button through its action, without mouse or keyboard.
void TestAccessibility::buttonsArePressedThroughTheirAction()
{
    QAccessibleActionInterface *start = Accessible(m_form->bbStart)->actionInterface();
    QVERIFY(start);
    QVERIFY(start->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press comes as an animated click, a moment later.
    start->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(HighlightedLine(*m_form), 5);
    QVERIFY(Accessible(m_form->bbStart)->state().disabled);
    QVERIFY(!Accessible(m_form->bbNext)->state().disabled);

    Accessible(m_form->bbStop)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(HighlightedLine(*m_form), 0);
    QCOMPARE(ScreenLines(*m_form).last(), QStringLiteral("Программа закончена..."));
}

void TestAccessibility::cellShowsItsCaptionAsValueAndText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("idle") << "?!";
    QTest::newRow("one digit") << "6";
    QTest::newRow("widest") << "-2147483648";
}

void TestAccessibility::cellShowsItsCaptionAsValueAndText()
{
    QFETCH(QString, caption);
    m_form->ShowValue(m_form->z_b, caption, true);

    QAccessibleInterface *cell = Accessible(m_form->z_b);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Ячейка b"));
    QCOMPARE(cell->text(QAccessible::Value), caption);
    QAccessibleTextInterface *text = cell->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), caption.size());
    QCOMPARE(text->text(0, text->characterCount()), caption);
    QCOMPARE(text->text(1, 1000), caption.mid(1));

    // The characters stand where they are drawn: one line, left to right, centred in the
    // cell's frame (the widest number is wider than the cell and runs over both sides).
    const QRect frame(m_form->z_b->mapToGlobal(m_form->z_b->contentsRect().topLeft()),
                      m_form->z_b->contentsRect().size());
    QRect line;
    for (int i = 0; i < caption.size(); ++i) {
        const QRect r = text->characterRect(i);
        QVERIFY(!r.isEmpty());
        QVERIFY(r.top() >= frame.top() && r.bottom() <= frame.bottom());
        QVERIFY(line.isNull() || r.left() > line.right());
        QCOMPARE(text->offsetAtPoint(r.center()), i);
        line = line.united(r);
    }
    QVERIFY(qAbs((line.left() - frame.left()) - (frame.right() - line.right())) <= 1);
    QVERIFY(qAbs((line.top() - frame.top()) - (frame.bottom() - line.bottom())) <= 1);
    QVERIFY(text->characterRect(caption.size()).isNull());
    QCOMPARE(text->offsetAtPoint(frame.topLeft()), -1);
}

// A panel that has a name of its own keeps it; one without is named by its caption, so
// its name changes with it. Either way the new text is announced.
void TestAccessibility::captionChangeIsReported_data()
{
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("named") << "Ячейка";
    QTest::newRow("unnamed") << QString();
}

void TestAccessibility::captionChangeIsReported()
{
    QFETCH(QString, accessibleName);
    BevelPanel panel;
    panel.setAccessibleName(accessibleName);
    panel.setCaption(QStringLiteral("?!"));
    Log().clear();

    panel.setCaption(QStringLiteral("18"));
    QCOMPARE(Accessible(&panel)->text(QAccessible::Name),
             accessibleName.isEmpty() ? QStringLiteral("18") : accessibleName);
    QCOMPARE(Accessible(&panel)->text(QAccessible::Value), QStringLiteral("18"));

    if (!QAccessible::isActive())
        QSKIP(kNoBridge);
    const QList<Heard> text = HeardFrom(&panel, QAccessible::TextUpdated);
    QCOMPARE(text.size(), 1);
    QCOMPARE(text.first().removed, QStringLiteral("?!"));
    QCOMPARE(text.first().inserted, QStringLiteral("18"));
    QCOMPARE(HeardFrom(&panel, QAccessible::NameChanged).size(), accessibleName.isEmpty() ? 1 : 0);

    // Setting what is already shown tells nothing new.
    Log().clear();
    panel.setCaption(QStringLiteral("18"));
    for (const Heard &heard : std::as_const(Log()))
        QVERIFY(heard.object != &panel);
}

void TestAccessibility::highlightedRowIsTheCurrentRow()
{
    const QString current = QStringLiteral("текущая строка");
    auto descriptions = [this] {
        QStringList d;
        for (Label *row : std::as_const(m_form->ACodeString))
            d << Accessible(row)->text(QAccessible::Description);
        return d;
    };
    QStringList none;
    std::fill_n(std::back_inserter(none), 15, QString());
    QCOMPARE(descriptions(), none);

    Click(m_form->bbStart);
    QStringList at5 = none;
    at5[4] = current;
    QCOMPARE(descriptions(), at5);
    QCOMPARE(Accessible(m_form->ACodeString[4])->text(QAccessible::Name),
             QStringLiteral("  write('Введите A: ');"));

    auto seen = AnswerNextDialog(Type(QStringLiteral("7")));
    Click(m_form->bbNext);
    QVERIFY(*seen);
    QStringList at6 = none;
    at6[5] = current;
    QCOMPARE(descriptions(), at6);

    Click(m_form->bbStop);
    QCOMPARE(descriptions(), none);
}

// One step that reads a number: what changes is announced, and printed as a reader hears it.
void TestAccessibility::oneStepIsHeard()
{
    if (!QAccessible::isActive())
        QSKIP(kNoBridge);
    Click(m_form->bbStart);
    Log().clear();

    auto seen = AnswerNextDialog(Type(QStringLiteral("12")));
    Click(m_form->bbNext);
    QVERIFY(*seen);
    const QList<Heard> step = Log();

    const QStringList spoken = Spoken(step);
    qInfo().noquote() << "A screen reader hears during the step of line 6 (readln(a), typing 12):\n  "
                             + spoken.join(QStringLiteral("\n  "));

    // The highlight moved from line 5 to line 6, and only those two rows said so: a row
    // that lost the highlight must say it too, or a reader would keep two current rows.
    const QList<Heard> row6 = HeardFrom(m_form->ACodeString[5], QAccessible::DescriptionChanged);
    QCOMPARE(row6.size(), 1);
    QCOMPARE(row6.first().description, QStringLiteral("текущая строка"));
    QCOMPARE(row6.first().name, QStringLiteral("  readln(a);"));
    const QList<Heard> row5 = HeardFrom(m_form->ACodeString[4], QAccessible::DescriptionChanged);
    QCOMPARE(row5.size(), 1);
    QVERIFY(row5.first().description.isEmpty());
    int rowsHeard = 0;
    for (const Heard &heard : step)
        rowsHeard += heard.type == QAccessible::DescriptionChanged;
    QCOMPARE(rowsHeard, 2);

    // Cell a now shows the number.
    const QList<Heard> cell = HeardFrom(m_form->z_a, QAccessible::TextUpdated);
    QCOMPARE(cell.size(), 1);
    QCOMPARE(cell.first().name, QStringLiteral("Ячейка a"));
    QCOMPARE(cell.first().removed, QStringLiteral("?!"));
    QCOMPARE(cell.first().inserted, QStringLiteral("12"));
    QVERIFY(HeardFrom(m_form->z_b, QAccessible::TextUpdated).isEmpty());

    // The screen reads the typed number after its prompt.
    QAccessibleTextInterface *screen = Accessible(m_form->mOut)->textInterface();
    QVERIFY(screen);
    QCOMPARE(screen->text(0, screen->characterCount()), QStringLiteral("Введите A: 12"));

    // In the step's own order: the highlight first, then the dialog, then the value.
    auto indexOf = [&step](auto isIt) {
        for (int i = 0; i < step.size(); ++i) {
            if (isIt(step[i]))
                return i;
        }
        return -1;
    };
    const int highlight = indexOf([this](const Heard &h) {
        return h.object == m_form->ACodeString[5] && h.type == QAccessible::DescriptionChanged;
    });
    const int dialog = indexOf([](const Heard &h) {
        return h.type == QAccessible::DialogStart && h.className == "InputQueryDialog";
    });
    const int value = indexOf([this](const Heard &h) {
        return h.object == m_form->z_a && h.type == QAccessible::TextUpdated;
    });
    QVERIFY(highlight >= 0 && dialog > highlight && value > dialog);
    QCOMPARE(step[dialog].name, QStringLiteral("Ввод целого числа"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
