// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The window in the states the README and the teacher's guide show, each reached as a
// person reaches it: Start, then Next until the step count, typing the answers into the
// real number dialog. One table names them all, so the pictures tool and the test that
// keeps the committed pictures current render exactly the same states.
struct WindowState {
    enum class Shot {
        Window,           // the whole window
        DialogOverWindow, // the last step's number dialog, open over the window
        ListingPage,      // the window turned to its second page
    };

    QString name;         // the picture's file name without ".png"
    QString what;         // one line on what the picture shows
    QStringList answers;  // typed into the number dialogs, in turn
    int steps = 0;        // Start counts as the first
    Shot shot = Shot::Window;
};

const QList<WindowState> &WindowStates();

// A new window of the program driven into state and drawn, at one device pixel per pixel;
// a null image when a dialog the state's answers are for never came. Needs a QApplication
// set up as the program sets it up (SetUpApplication).
QImage RenderState(const WindowState &state);

// The faces the window is drawn in on this machine, as one line. A picture made with
// other faces cannot match what this machine draws, and says so by this line.
QString FacesInUse();
