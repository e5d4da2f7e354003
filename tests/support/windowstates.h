// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

class TForm1;

// The window in its named states, each reached as a person reaches it: the real buttons
// clicked in turn on a new window, the answers typed into the real number dialog. The
// states are written once, in windowstates.txt, which the build compiles in here and the
// end-to-end scripts read (tests/e2e/shared/states.sh): the pictures tool, the test that
// keeps the committed pictures current, the look test and the screenshots of the real
// binary all show the same states.
struct WindowState {
    enum class Shot {
        Window,           // the whole window
        DialogOverWindow, // the last click's number dialog, open over the window
        ListingPage,      // the window turned to its second page
    };

    struct Click {
        QString button;        // Start or Next
        bool answered = false; // the click's step opens the number dialog
        QString answer;        // typed into it
    };

    QString name;          // the picture's file name without ".png"
    QString what;          // one line on what the picture shows
    QList<Click> clicks;
    Shot shot = Shot::Window;
};

// The states of windowstates.txt, in its order.
const QList<WindowState> &WindowStates();
// One of them; a name the table lacks is a fault of the caller, and ends the program.
const WindowState &WindowStateNamed(const QString &name);

// The states in the table's text; empty, and what is wrong in error, when a line is not
// a state.
QList<WindowState> ParseWindowStates(const QString &text, QString *error);

// Drives a shown window into the state. A dialog state's dialog is drawn, open over the
// window, into dialogPicture. False when a dialog the state's clicks answer never came:
// the window is then in some other state.
bool ReachState(TForm1 &form, const WindowState &state, QImage &dialogPicture);

// A new window of the program driven into state and drawn, at one device pixel per pixel;
// a null image when a dialog the state's answers are for never came. Needs a QApplication
// set up as the program sets it up (SetUpApplication).
QImage RenderState(const WindowState &state);

// The faces the window is drawn in on this machine, as one line. A picture made with
// other faces cannot match what this machine draws, and says so by this line.
QString FacesInUse();
