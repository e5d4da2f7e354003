// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Runs the work once, when the window has painted its first frame and handed it to the
// platform: the call is queued when the window first paints, and so runs after the flush
// that ends the paint. For what the platform does on the window's behalf that the first
// frame does not need. Nothing runs if the window is destroyed before.
void AfterFirstFrame(QWidget *window, std::function<void()> work);
