// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Shows the window and runs the event loop until it is on screen and painted, at most
// five seconds. False when it never got there.
bool ShowAndWaitExposed(QWidget *window);
