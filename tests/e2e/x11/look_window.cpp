// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look on other desktops. The colour scheme, platform theme and style a
// desktop hands to Qt programs must change no pixel of the window or of its input dialog:
// the window is designed in fixed colours that only read well on the classic light
// system colours. Each desktop setting of the table starts this executable again in that
// setting (the settings are read before the application object exists), which renders the
// window in a few states into PNG files; each rendering is then compared with the one
// made without any desktop setting.
//
//   look_window                      the test; runs under an X server (tests/e2e/x11/CMakeLists.txt)
//   look_window --render DIR NAME    writes DIR/look-NAME-<state>.png and exits

#include "formtest.h"
#include "picturecomparison.h"
#include "windowstates.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>

#include <cmath>

namespace {

// The named states the look is compared in (tests/support/windowstates.txt).
const QStringList &States()
{
    static const QStringList states{QStringLiteral("idle"), QStringLiteral("run"),
                                    QStringLiteral("dialog"), QStringLiteral("listing")};
    return states;
}

QString ShotPath(const QString &dir, const QString &setting, const QString &state)
{
    return QDir(dir).filePath(QStringLiteral("look-%1-%2.png").arg(setting, state));
}

bool Save(const QImage &shot, const QString &dir, const QString &setting, const QString &state)
{
    return shot.save(ShotPath(dir, setting, state));
}

QString PalettePath(const QString &dir, const QString &setting)
{
    return QDir(dir).filePath(QStringLiteral("look-%1-palette.txt").arg(setting));
}

// Every colour of the window's palette, a line per colour group and role: a role the
// window leaves to the desktop shows up here even where nothing in these states paints in it
// (newer Qt versions add roles, the desktop's accent colour among them).
bool SavePalette(const QPalette &palette, const QString &dir, const QString &setting)
{
    QFile file(PalettePath(dir, setting));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QColor colour = palette.color(group, QPalette::ColorRole(role));
            file.write(QStringLiteral("group %1 role %2 %3\n")
                           .arg(int(group)).arg(role).arg(colour.name(QColor::HexArgb))
                           .toUtf8());
        }
    }
    return true;
}

// Writes a desktop's configuration file, with the folders it lies in.
bool WriteFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Each state of States() in a new window, with what only a person at the keyboard adds:
// in the run, the keyboard focus shown on a button; on the listing page, its first line
// selected. The style draws both in the desktop's colours if the window lets it.
int Render(const QString &dir, const QString &setting)
{
    // What the desktop offers before the program sets itself up, so that the test knows
    // the setting was in force: the lightness of its text background and its style.
    QFile desktop(QDir(dir).filePath(QStringLiteral("look-%1-desktop.txt").arg(setting)));
    if (!desktop.open(QIODevice::WriteOnly))
        return 3;
    const QPalette offered = QApplication::palette();
    const bool dark = offered.color(QPalette::Base).lightness() < 128;
    // The desktop's accent colour has a role of its own from Qt 6.6 on.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const QColor accent = offered.color(QPalette::Accent);
#else
    const QColor accent = offered.color(QPalette::Highlight);
#endif
    // Full hinting rounds every letter's advance to whole pixels; the light hinting most
    // desktops default to keeps the designed fractions.
    QFont text;
    text.setPixelSize(11);
    const qreal width = QFontMetricsF(text).horizontalAdvance(QStringLiteral("Скопировать текст программы"));
    const bool whole = width == std::floor(width);
    desktop.write(QStringLiteral("%1 style:%2 accent:%3 advances:%4\n")
                      .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                           QApplication::style()->name(), accent.name(),
                           whole ? QStringLiteral("whole") : QStringLiteral("fractional"))
                      .toUtf8());
    desktop.close();

    SetUpTestApplication();
    bool saved = true;
    for (const QString &name : States()) {
        const WindowState &state = WindowStateNamed(name);
        TForm1 form;
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return 2;
        QImage dialog;
        if (!ReachState(form, state, dialog))
            return 4;
        if (name == QLatin1String("run")) {
            // From the mouse to the keyboard: the style draws the focus frame from now on.
            QTest::keyClick(&form, Qt::Key_Tab);
        } else if (state.shot == WindowState::Shot::ListingPage) {
            form.Memo1->setFocus();
            QTextCursor cursor = form.Memo1->textCursor();
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
            form.Memo1->setTextCursor(cursor);
        }
        const QImage shot = state.shot == WindowState::Shot::DialogOverWindow
                                ? dialog
                                : PictureGrab::Widget(&form);
        saved = Save(shot, dir, setting, name) && saved;
        if (name == QLatin1String("idle"))
            saved = SavePalette(form.palette(), dir, setting) && saved;
    }
    return saved ? 0 : 3;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameLookOnEveryDesktop_data();
    void sameLookOnEveryDesktop();

private:
    // Renders the window in a fresh process with the given additions to a neutral
    // environment; empty when it worked, else what went wrong.
    QString renderIn(const QString &setting, const QStringList &settings) const;

    QString m_shots;  // where the renderings go: beside this executable in the build tree
    QTemporaryDir m_home;  // the desktop's configuration files
};

QString TestLook::renderIn(const QString &setting, const QStringList &settings) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever this machine's own desktop would say.
    for (const char *name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME",
                             "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    for (const QString &assignment : settings) {
        const qsizetype eq = assignment.indexOf(u'=');
        env.insert(assignment.left(eq), assignment.mid(eq + 1));
    }

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--render"), m_shots, setting});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("no rendering within a minute");
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("rendering failed with status %1").arg(child.exitCode());
    return {};
}

void TestLook::initTestCase()
{
    QVERIFY(m_home.isValid());
    // qt6ct in a dark colour scheme, as its configuration dialog writes it, with fonts
    // of its own that must not reach the window either.
    QVERIFY(WriteFile(m_home.filePath(QStringLiteral("config/qt6ct/qt6ct.conf")),
                      "[Appearance]\n"
                      "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                      "custom_palette=true\n"
                      "style=Fusion\n"
                      "[Fonts]\n"
                      "fixed=\"DejaVu Sans Mono,13,-1,5,50,0,0,0,0,0\"\n"
                      "general=\"DejaVu Serif,13,-1,5,50,0,0,0,0,0\"\n"));

    // qt6ct in a light scheme with a loud magenta accent and highlight, as a desktop's
    // accent colour reaches Qt programs; a scheme lists one colour per palette role, the
    // accent last, and qt6ct takes only a list of as many colours as Qt has roles.
    QStringList colours{"#ff000000", "#ffefefef", "#ffffffff", "#ffcacaca", "#ff9f9f9f",
                        "#ffb8b8b8", "#ff000000", "#ffffffff", "#ff000000", "#ffffffff",
                        "#ffefefef", "#ff767676", "#ffff00ff", "#ffffffff", "#ff0000ff",
                        "#ffff00ff", "#fff7f7f7", "#ff000000", "#ffffffdc", "#ff000000",
                        "#80000000", "#ffff00ff"};
    colours.resize(QPalette::NColorRoles);
    const QString list = colours.join(QStringLiteral(", "));
    const QString scheme = m_home.filePath(QStringLiteral("accent/qt6ct/accent.conf"));
    QVERIFY(WriteFile(scheme, QStringLiteral("[ColorScheme]\nactive_colors=%1\ndisabled_colors=%1\n"
                                             "inactive_colors=%1\n").arg(list).toUtf8()));
    QVERIFY(WriteFile(m_home.filePath(QStringLiteral("accent/qt6ct/qt6ct.conf")),
                      QStringLiteral("[Appearance]\ncolor_scheme_path=%1\ncustom_palette=true\n"
                                     "style=Fusion\n").arg(scheme).toUtf8()));

    // A desktop that hints every face fully, as fontconfig's own setting or a desktop's
    // font dialog asks for it.
    QVERIFY(WriteFile(m_home.filePath(QStringLiteral("hinting/fonts.conf")),
                      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                      "<fontconfig>\n"
                      "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                      "  <match target=\"font\">\n"
                      "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
                      "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
                      "  </match>\n"
                      "</fontconfig>\n"));

    m_shots = QCoreApplication::applicationDirPath();
    const QString failure = renderIn(QStringLiteral("default"), {});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestLook::sameLookOnEveryDesktop_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("offered");  // what the desktop offers in that setting

    // What a GNOME desktop in its dark style gives a Qt program.
    QTest::newRow("gtk3 dark") << "gtk3-dark"
                               << QStringList{"QT_QPA_PLATFORMTHEME=gtk3", "GTK_THEME=Adwaita:dark"}
                               << "dark";
    QTest::newRow("qt6ct dark") << "qt6ct-dark" << QStringList{"QT_QPA_PLATFORMTHEME=qt6ct"}
                                << "dark";
    QTest::newRow("windows style") << "style-windows" << QStringList{"QT_STYLE_OVERRIDE=windows"}
                                   << "style:windows";
    // A desktop's accent colour (GNOME's, KDE's, qt6ct's) reaches a Qt program through its
    // platform theme's palette.
    QTest::newRow("qt6ct accent")
        << "qt6ct-accent"
        << QStringList{"QT_QPA_PLATFORMTHEME=qt6ct",
                       "XDG_CONFIG_HOME=" + m_home.filePath(QStringLiteral("accent"))}
        << "accent:#ff00ff";
    // Text drawn in whole-pixel advances would move every tab edge and button picture.
    QTest::newRow("full hinting")
        << "hintfull"
        << QStringList{"FONTCONFIG_FILE=" + m_home.filePath(QStringLiteral("hinting/fonts.conf"))}
        << "advances:whole";
}

void TestLook::sameLookOnEveryDesktop()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, environment);
    QFETCH(QString, offered);

    const QString failure = renderIn(setting, environment);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QFile desktop(QDir(m_shots).filePath(QStringLiteral("look-%1-desktop.txt").arg(setting)));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    const QString found = QString::fromUtf8(desktop.readAll()).trimmed();
    QVERIFY2(found.split(u' ').contains(offered),
             qPrintable(QStringLiteral("the desktop offers \"%1\", not \"%2\": is its theme installed?")
                            .arg(found, offered)));

    QStringList differences;
    QFile expectedPalette(PalettePath(m_shots, QStringLiteral("default")));
    QFile actualPalette(PalettePath(m_shots, setting));
    QVERIFY(expectedPalette.open(QIODevice::ReadOnly) && actualPalette.open(QIODevice::ReadOnly));
    const QList<QByteArray> expectedColours = expectedPalette.readAll().split('\n');
    const QList<QByteArray> actualColours = actualPalette.readAll().split('\n');
    QCOMPARE(actualColours.size(), expectedColours.size());
    for (qsizetype i = 0; i < expectedColours.size(); ++i) {
        if (actualColours.at(i) != expectedColours.at(i))
            differences << QStringLiteral("palette %1 instead of %2")
                               .arg(QString::fromLatin1(actualColours.at(i)),
                                    QString::fromLatin1(expectedColours.at(i)));
    }
    for (const QString &state : States()) {
        const QImage expected(ShotPath(m_shots, QStringLiteral("default"), state));
        const QImage actual(ShotPath(m_shots, setting, state));
        QVERIFY2(!expected.isNull() && !actual.isNull(), qPrintable(state));
        const PictureComparison comparison(expected, actual, PictureComparison::Mode::Exact);
        if (!comparison.same())
            differences << QStringLiteral("%1: %2").arg(state, comparison.summary());
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--render"))
        return Render(args.at(2), args.at(3));
    TestLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "look_window.moc"
