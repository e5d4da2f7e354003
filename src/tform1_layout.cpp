// SPDX-License-Identifier: GPL-3.0-or-later
// The window's design: every control, its settings and the wiring of events to handlers.

#include "faces.h"
#include "tform1.h"
#include "toolkit/afterfirstframe.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/classicstyle.h"
#include "toolkit/docklayout.h"
#include "toolkit/focusring.h"
#include "toolkit/glyph.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/oneshottimer.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

using Dock = DockLayout::Dock;

namespace {

constexpr QSize kClientSize(819, 541);

// Headings take their edge with a small gap; the left one is the toolkit's usual 3 pixels.
constexpr QMargins kHeadingMargins(3, 1, 1, 1);

// Every drawn size, so title bar and task bar get a crisp picture instead of a scaled one.
QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/euclid-%1.png").arg(size), QSize(size, size));
    return icon;
}

BevelPanel *NewPanel(QWidget *parent, const char *name, BevelPanel::Bevel bevel, TColor color)
{
    auto *panel = new BevelPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setBevelOuter(bevel);
    panel->setColor(color);
    return panel;
}

Label *NewLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A heading that never reacts to input but keeps its own colours.
Label *NewHeading(QWidget *parent, const char *name, const QString &text, int pixelSize,
                  bool bold, TColor color)
{
    Label *label = NewLabel(parent, name, text);
    label->setFont(Faces::Font(Faces::Sans(), pixelSize, bold));
    label->setFontColor(color);
    label->setEnabled(false);
    return label;
}

QPushButton *NewPictureButton(QWidget *parent, const char *name, const QString &caption,
                              const char *picture)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(LoadGlyph(QLatin1String(picture)));
    button->setIconSize(QSize(24, 24));
    return button;
}

BevelPanel *NewCell(QWidget *parent, const char *name)
{
    BevelPanel *cell = NewPanel(parent, name, BevelPanel::Bevel::Raised, clInfoBk);
    cell->setSunkenEdge(true);
    cell->setBorderWidth(1);
    cell->setCaption(QStringLiteral("?!"));
    cell->setFont(Faces::Font(Faces::Sans(), 40, true));
    cell->setFontColor(clMaroon);
    return cell;
}

// What a screen reader says of the controls whose caption alone does not tell: the cells,
// the text boxes and the code area get names, the buttons (captioned in English) a word
// in Russian on what they do. Nothing here shows on the window.
void DescribeForScreenReaders(TForm1 &form)
{
    form.bbStart->setAccessibleDescription(QStringLiteral("Начать выполнение программы по шагам"));
    form.bbNext->setAccessibleDescription(QStringLiteral("Выполнить следующую строку программы"));
    form.bbStop->setAccessibleDescription(QStringLiteral("Остановить выполнение программы"));
    form.bbAuto->setAccessibleDescription(
        QStringLiteral("Выполнять программу автоматически, один шаг в секунду"));
    form.bbPauseAuto->setAccessibleDescription(
        QStringLiteral("Переключиться между автоматическим и пошаговым выполнением"));
    form.NPanel->setAccessibleName(QStringLiteral("Номера строк"));
    form.CodePanel->setAccessibleName(QStringLiteral("Код программы"));
    form.z_a->setAccessibleName(QStringLiteral("Ячейка a"));
    form.z_b->setAccessibleName(QStringLiteral("Ячейка b"));
    form.mOut->setAccessibleName(QStringLiteral("Экран"));
    form.mOut->setAccessibleDescription(
        QStringLiteral("Что программа выводит и что ввёл пользователь"));
    form.Memo1->setAccessibleName(QStringLiteral("Текст программы"));
    form.Memo1->setAccessibleDescription(
        QStringLiteral("Текст программы на Паскале, его можно выделить и скопировать"));
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    CreateControls();
    WireEvents();
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида."));
    // The icon shows in the window manager's frame and task bar, never in the window. Qt
    // decodes every size of it when it is made, and on X hands them all to the window
    // manager as soon as the native window exists: the first frame need wait for neither.
    AfterFirstFrame(this, [this] { setWindowIcon(AppIcon()); });
    setFixedSize(kClientSize);
    setFont(Faces::Font(Faces::Sans(), 11));
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    p.setColor(QPalette::WindowText, ColorToQColor(clWindowText));
    setPalette(p);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *form = new DockLayout(this);
    form->addDocked(PageControl1, Dock::Fill);

    CreateDemonstrationPage();
    CreateListingPage();
    PageControl1->setCurrentWidget(TabSheet1);

    Timer1 = new OneShotTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    DescribeForScreenReaders(*this);
    PlaceOnDesktop();
}

void TForm1::CreateDemonstrationPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Демонстрация"));
    auto *page = new DockLayout(TabSheet1);

    Panel7 = NewPanel(TabSheet1, "Panel7", BevelPanel::Bevel::Raised, clBtnFace);
    page->addDocked(Panel7, Dock::Top, 27);
    Label4 = NewLabel(Panel7, "Label4",
                      QStringLiteral("Задание: вычислить наибольший общий делитель двух целых чисел."));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    (new DockLayout(Panel7))->addDocked(Label4, Dock::Fill);

    CreateButtonBar();
    page->addDocked(Panel6, Dock::Bottom, 42);
    CreateCodeArea();
    page->addDocked(Panel8, Dock::Left, 411);
    CreateMemoryArea();
    page->addDocked(Panel2, Dock::Fill);
}

void TForm1::CreateButtonBar()
{
    Panel6 = NewPanel(TabSheet1, "Panel6", BevelPanel::Bevel::Raised, clBtnFace);
    auto *bar = new DockLayout(Panel6);

    bbStart = NewPictureButton(Panel6, "bbStart", QStringLiteral("Start"), ":/glyphs/start.bmp");
    bar->addPlaced(bbStart, QRect(0, 1, 81, 40));
    bbNext = NewPictureButton(Panel6, "bbNext", QStringLiteral("Next"), ":/glyphs/next.bmp");
    bar->addPlaced(bbNext, QRect(81, 1, 75, 40));
    bbStop = NewPictureButton(Panel6, "bbStop", QStringLiteral("Stop"), ":/glyphs/stop.bmp");
    bar->addPlaced(bbStop, QRect(156, 1, 75, 40));
    bbAuto = NewPictureButton(Panel6, "bbAuto", QStringLiteral("Auto"), ":/glyphs/auto.bmp");
    bar->addPlaced(bbAuto, QRect(249, 1, 81, 40));
    bbPauseAuto = NewPictureButton(Panel6, "bbPauseAuto", QStringLiteral("Pause"),
                                   ":/glyphs/pause.bmp");
    bar->addPlaced(bbPauseAuto, QRect(330, 1, 81, 40));

    new FocusRing({bbStart, bbNext, bbStop, bbAuto, bbPauseAuto}, Panel6);

    Label9 = NewLabel(Panel6, "Label9", QStringLiteral("Auto — один шаг в секунду"));
    bar->addPlaced(Label9, QRect(628, 25, 180, 13));
}

void TForm1::CreateCodeArea()
{
    Panel8 = NewPanel(TabSheet1, "Panel8", BevelPanel::Bevel::Raised, clBtnFace);
    auto *area = new DockLayout(Panel8);

    NPanel = NewPanel(Panel8, "NPanel", BevelPanel::Bevel::None, clWhite);
    area->addDocked(NPanel, Dock::Left, 30);
    Panel1 = NewPanel(Panel8, "Panel1", BevelPanel::Bevel::None, clWhite);
    area->addDocked(Panel1, Dock::Left, 15);
    CodePanel = NewPanel(Panel8, "CodePanel", BevelPanel::Bevel::None, clWhite);
    area->addDocked(CodePanel, Dock::Fill);

    // The rows and their numbers are added by the code view at creation.
    new DockLayout(NPanel);
    new DockLayout(CodePanel);
}

void TForm1::CreateMemoryArea()
{
    Panel2 = NewPanel(TabSheet1, "Panel2", BevelPanel::Bevel::Raised, clBtnFace);
    auto *area = new DockLayout(Panel2);

    Label3 = NewHeading(Panel2, "Label3", QStringLiteral("Память:"), 19, false, clSilver);
    area->addDocked(Label3, Dock::Top, -1, kHeadingMargins);
    Label2 = NewHeading(Panel2, "Label2", QStringLiteral("A:"), 24, true, clWindowText);
    area->addPlaced(Label2, QRect(78, 37, 25, 29));
    Label1 = NewHeading(Panel2, "Label1", QStringLiteral("B:"), 24, true, clWindowText);
    area->addPlaced(Label1, QRect(218, 37, 25, 29));
    z_a = NewCell(Panel2, "z_a");
    area->addPlaced(z_a, QRect(78, 71, 134, 81));
    z_b = NewCell(Panel2, "z_b");
    area->addPlaced(z_b, QRect(218, 71, 134, 81));

    Panel5 = NewPanel(Panel2, "Panel5", BevelPanel::Bevel::None, clBtnFace);
    area->addDocked(Panel5, Dock::Bottom, 266);
    auto *screen = new DockLayout(Panel5);
    Label8 = NewHeading(Panel5, "Label8", QStringLiteral("Экран:"), 19, false, clSilver);
    screen->addDocked(Label8, Dock::Top, -1, kHeadingMargins);

    mOut = new Memo(Panel5);
    mOut->setObjectName(QStringLiteral("mOut"));
    mOut->setFont(Faces::Font(Faces::Monospace(), 27, true));
    QPalette p = mOut->palette();
    p.setColor(QPalette::Base, ColorToQColor(clCream));
    mOut->setPalette(p);
    mOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    screen->addDocked(mOut, Dock::Fill);
}

void TForm1::CreateListingPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Скопировать текст программы"));

    Memo1 = new Memo(TabSheet2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new DockLayout(TabSheet2))->addDocked(Memo1, Dock::Fill);

    // The demonstrated program. Memo1 is its only store: the code rows are built from here.
    static const char *const kListing[] = {
        "program Euclid;",
        "var ",
        "  a, b: integer;",
        "begin",
        "  write('Введите A: ');",
        "  readln(a);",
        "  write('Введите B: ');",
        "  readln(b);",
        "  while a <> b do",
        "    if a > b then",
        "      a := a - b",
        "    else",
        "      b := b - a;",
        "  writeln('НОД = ', a);",
        "end.",
    };
    // Put in with one insertion: appended line by line, each line would be laid out at
    // once, although the page is not shown; this way the layout waits until it is. The
    // font comes last for the same reason: set on the empty box, it lays out the one empty
    // line there is, and moving the cursor lays out the first line, either of which loads
    // the font's engine before anything shows it (docs/performance.md, cut 6).
    QStringList listing;
    for (const char *line : kListing)
        listing << QString::fromUtf8(line);
    Memo1->setPlainText(listing.join(u'\n'));
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFont(Faces::Font(Faces::Sans(), 24));
}

// Every event of the window reaches its handler through this one place.
void TForm1::WireEvents()
{
    connect(bbStart, &QPushButton::clicked, this, [this] { bbStartClick(bbStart); });
    connect(bbNext, &QPushButton::clicked, this, [this] { bbNextClick(bbNext); });
    connect(bbStop, &QPushButton::clicked, this, [this] { bbStopClick(bbStop); });
    connect(bbAuto, &QPushButton::clicked, this, [this] { bbAutoClick(bbAuto); });
    connect(bbPauseAuto, &QPushButton::clicked, this, [this] { bbPauseAutoClick(bbPauseAuto); });
    connect(Timer1, &OneShotTimer::timer, this, [this] { Timer1Timer(Timer1); });
}

// Centred on the desktop when first shown; not every window manager does this for us.
void TForm1::PlaceOnDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r(QPoint(0, 0), kClientSize);
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
}
