// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts follow the desktop's language; nothing of the window does. The language
// is read from the environment once per process, so each locale of the table runs this
// program again as a probe with LC_ALL and LANG set; the probe sets up the application as
// the program does and prints the context menus Qt builds and every text of the window and
// the input dialog. Those texts are compared with the ones this process shows, where no
// catalogue is installed at all.

#include "formtest.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMetaProperty>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>

namespace {

constexpr char kProbeVariable[] = "EUCLID_LOCALE_PROBE";

QStringList MenuItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *action : menu->actions()) {
        // The shortcut follows the text after a tab; the item is the text.
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);
    }
    return items;
}

QStringList EditMenu(QWidget *edit, QMenu *(*build)(QWidget *))
{
    std::unique_ptr<QMenu> menu(build(edit));
    return MenuItems(menu.get());
}

// The scroll bar builds its menu inside its own context-menu handler and runs it there.
QStringList ScrollBarMenu(QScrollBar *bar)
{
    QStringList items;
    QTimer::singleShot(0, bar, [&items] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            items = MenuItems(menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(bar, &event);
    return items;
}

// The only parts of the window whose texts are Qt's: the tab bar's scroll arrows (hidden
// while the tabs fit), named for a screen reader. They follow the catalogue too.
bool IsQtOwnPart(const QObject *o)
{
    return qobject_cast<const QTabBar *>(o->parent())
           && (o->objectName() == u"ScrollLeftButton" || o->objectName() == u"ScrollRightButton");
}

// Every text a person can see or hear of a widget tree: each string property of each
// object (text, caption, tool tip, accessible name, ...), the tab captions, and the
// layout direction, one line each. A text box's HTML is left out: it is its plain text
// again, with the faces, which only the probe sets up.
QStringList Texts(const QObject *root)
{
    QStringList lines;
    QList<const QObject *> objects{root};
    for (const QObject *o : root->findChildren<QObject *>())
        objects << o;
    for (const QObject *o : objects) {
        if (IsQtOwnPart(o))
            continue;
        const QString who = QString::fromLatin1(o->metaObject()->className()) + u' '
                            + o->objectName();
        const QMetaObject *meta = o->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const bool text = p.userType() == QMetaType::QString && qstrcmp(p.name(), "html") != 0;
            if (text || qstrcmp(p.name(), "layoutDirection") == 0) {
                QString value = p.read(o).toString();
                lines << who + u'.' + QString::fromLatin1(p.name()) + u'='
                             + value.replace(u'\n', QStringLiteral("\\n"));
            }
        }
        if (auto *tabs = qobject_cast<const QTabBar *>(o)) {
            for (int i = 0; i < tabs->count(); ++i)
                lines << who + QStringLiteral(".tab=") + tabs->tabText(i);
        }
    }
    return lines;
}

QStringList WindowAndDialogTexts()
{
    FormProbe form;
    form.show();
    InputQueryDialog dialog(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A:"), &form);
    return Texts(&form) + Texts(&dialog) + QStringList{
        QStringLiteral("application.layoutDirection=%1").arg(QGuiApplication::layoutDirection())};
}

QMenu *TextBoxMenu(QWidget *w) { return static_cast<QPlainTextEdit *>(w)->createStandardContextMenu(); }
QMenu *LineEditMenu(QWidget *w) { return static_cast<QLineEdit *>(w)->createStandardContextMenu(); }

// The probe: the application set up as the program sets it up, then what it shows.
int Probe(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    FormProbe form;
    form.show();
    InputQueryDialog dialog(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A:"), &form);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const auto print = [&out](const QString &key, const QStringList &lines) {
        for (const QString &line : lines)
            out.write((key + u'\t' + line + u'\n').toUtf8());
    };
    print(QStringLiteral("listing"), EditMenu(form.Memo1, TextBoxMenu));
    print(QStringLiteral("screen"), EditMenu(form.mOut, TextBoxMenu));
    print(QStringLiteral("field"), EditMenu(dialog.edit(), LineEditMenu));
    print(QStringLiteral("scroll"), ScrollBarMenu(form.Memo1->verticalScrollBar()));
    print(QStringLiteral("text"), WindowAndDialogTexts());
    return 0;
}

} // namespace

class TestQtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menusFollowTheDesktopLanguage_data();
    void menusFollowTheDesktopLanguage();

private:
    QStringList m_designedTexts;
};

void TestQtTranslation::initTestCase()
{
    // The program's style, as the probe has it: the scroll bars' style is built on it and
    // names it among the window's objects. Only the catalogues are left out here.
    QApplication::setStyle(QStringLiteral("Fusion"));
    m_designedTexts = WindowAndDialogTexts();
    QVERIFY(m_designedTexts.contains(
        QStringLiteral("TForm1 Form1.windowTitle=Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.")));
}

void TestQtTranslation::menusFollowTheDesktopLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("textBoxMenu");  // read-only: copy and select all
    QTest::addColumn<QStringList>("fieldMenu");    // the input dialog's field
    QTest::addColumn<QString>("scrollHere");       // the first item of a scroll bar's menu

    QTest::newRow("Russian") << "ru_RU.UTF-8"
        << QStringList{"&Копировать", "Выделить всё"}
        << QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать",
                       "В&ставить", "Удалить", "Выделить всё"}
        << "Прокрутить сюда";
    QTest::newRow("C") << "C.UTF-8"
        << QStringList{"&Copy", "Select All"}
        << QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}
        << "Scroll here";
    QTest::newRow("German") << "de_DE.UTF-8"
        << QStringList{"&Kopieren", "Alles auswählen"}
        << QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                       "Einf&ügen", "Löschen", "Alles auswählen"}
        << "Hierher scrollen";
    // A right-to-left language: its menus, but the window is not mirrored.
    QTest::newRow("Hebrew") << "he_IL.UTF-8"
        << QStringList{"הע&תק", "בחר הכל"}
        << QStringList{"&בטל", "בצע &שוב", "&גזור", "הע&תק", "ה&דבק", "מחק", "בחר הכל"}
        << "גלול לכאן";
}

void TestQtTranslation::menusFollowTheDesktopLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, textBoxMenu);
    QFETCH(QStringList, fieldMenu);
    QFETCH(QString, scrollHere);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    // In text mode: on Windows the probe's standard output ends its lines with CR LF.
    probe.start(QCoreApplication::applicationFilePath(), {}, QIODevice::ReadOnly | QIODevice::Text);
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    QMap<QString, QStringList> shown;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        shown[line.left(tab)] << line.mid(tab + 1);
    }
    QCOMPARE(shown.value(QStringLiteral("listing")), textBoxMenu);
    QCOMPARE(shown.value(QStringLiteral("screen")), textBoxMenu);
    QCOMPARE(shown.value(QStringLiteral("field")), fieldMenu);
    QVERIFY(!shown.value(QStringLiteral("scroll")).isEmpty());
    QCOMPARE(shown.value(QStringLiteral("scroll")).first(), scrollHere);
    QCOMPARE(shown.value(QStringLiteral("text")), m_designedTexts);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return Probe(argc, argv);
    QApplication app(argc, argv);
    TestQtTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslation.moc"
