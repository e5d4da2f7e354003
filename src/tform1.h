// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lineset.h"
#include "toolkit/colors.h"

#include <QList>
#include <QWidget>

#include <cstdint>

class BevelPanel;
class Label;
class Memo;
class OneShotTimer;
class QPushButton;
class QTabWidget;

// The program's one window. It shows, line by line, how a fifteen-line Pascal program finds
// the greatest common divisor of two numbers by repeated subtraction: the listing with a
// moving highlight, two memory cells for a and b, and the program's screen.
//
// The class is split over four files by concern:
//   tform1_layout.cpp  the control tree, its settings and the wiring of events;
//   tform1_view.cpp    the code view and the methods through which steps change what shows;
//   tform1_engine.cpp  the step engine, the manual run (Start, Next, Stop) and the input;
//   tform1_auto.cpp    the automatic run (Auto, Pause and the step timer).
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Run state.
    bool Auto = false;
    std::int32_t NextStep = 0;     // the state the next step performs
    std::int32_t x_a = 0;          // the demonstrated program's a
    std::int32_t x_b = 0;          // the demonstrated program's b
    QList<Label *> ACodeString;    // code rows: element i shows listing line i + 1

    // The controls, named as on the window's design.
    QTabWidget *PageControl1;
    QWidget *TabSheet1;            // the page "Демонстрация"
    BevelPanel *Panel7;
    Label *Label4;
    BevelPanel *Panel6;
    QPushButton *bbStart;
    QPushButton *bbNext;
    QPushButton *bbStop;
    QPushButton *bbAuto;
    QPushButton *bbPauseAuto;
    Label *Label9;
    BevelPanel *Panel8;
    BevelPanel *NPanel;
    BevelPanel *Panel1;
    BevelPanel *CodePanel;
    BevelPanel *Panel2;
    Label *Label3;
    Label *Label2;
    Label *Label1;
    BevelPanel *z_a;
    BevelPanel *z_b;
    BevelPanel *Panel5;
    Label *Label8;
    Memo *mOut;
    QWidget *TabSheet2;
    Memo *Memo1;
    OneShotTimer *Timer1;

    // Event handlers.
    void FormCreate(QObject *Sender);
    void bbStartClick(QObject *Sender);
    void bbNextClick(QObject *Sender);
    void bbStopClick(QObject *Sender);
    void bbAutoClick(QObject *Sender);
    void bbPauseAutoClick(QObject *Sender);
    void Timer1Timer(QObject *Sender);

protected:
    // The demonstration view.
    void BuildCodeView();
    void HighlightLine(std::int32_t n);
    void SelectLines(const LineSet &lines);
    void ColorLines(const LineSet &lines, TColor color);
    void SetCellState(BevelPanel *cell, std::int32_t code);
    void MarkRead(BevelPanel *cell);
    void MarkIdle(BevelPanel *cell);
    void MarkWritten(BevelPanel *cell);
    void ShowValue(BevelPanel *cell, const QString &text, bool mark);

    // The step engine.
    void ExecuteStep();

private:
    void CreateControls();
    void CreateDemonstrationPage();
    void CreateButtonBar();
    void CreateCodeArea();
    void CreateMemoryArea();
    void CreateListingPage();
    void WireEvents();
    void PlaceOnDesktop();

    bool ReadNumber(const QString &prompt, std::int32_t &variable, QString &typed);
    void InputError();
    void ExtendLastScreenLine(const QString &text);

    bool m_stepping = false;     // a step is running (its input dialog may be open)
    std::uint64_t m_finishes = 0;  // how many times the finish routine has run
};
