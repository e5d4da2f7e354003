// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic run: Auto plays the steps by itself, one a second; Pause switches between
// automatic and manual running; the step timer's tick performs the next step.

#include "tform1.h"
#include "toolkit/oneshottimer.h"

#include <QPushButton>

void TForm1::bbAutoClick(QObject *)
{
    // As Start (bbStartClick): an automatic run begun inside the step of a stopped run
    // would lose its first step and the tick after it, and never move.
    if (m_stepping)
        return;
    bbStart->setEnabled(false);
    bbNext->setEnabled(false);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    Auto = true;
    NextStep = 0;
    ExecuteStep();
    // Already on after the first step; switching it on again does not restart the wait.
    Timer1->setEnabled(true);
}

void TForm1::bbPauseAutoClick(QObject *)
{
    if (Auto) {
        Auto = false;
        if (Timer1->isEnabled())
            Timer1->setEnabled(false);
        bbNext->setEnabled(true);
    } else {
        bbNext->setEnabled(false);
        Auto = true;
        Timer1->setEnabled(true);
    }
}

void TForm1::Timer1Timer(QObject *)
{
    Timer1->setEnabled(false);
    ExecuteStep();
}
