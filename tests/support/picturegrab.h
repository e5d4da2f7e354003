// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QWidget;
class QWindow;

// The two ways the tests, tools and benchmarks take a picture of what is shown, both as
// 32-bit RGB so that pictures taken either way compare pixel for pixel.
namespace PictureGrab {

// The widget and its children painted anew into an image, at the widget's device pixel
// ratio: what it shows now, with no window manager's frame, and the same on any platform.
QImage Widget(QWidget *widget);

// What the platform holds of the window (the X server's, or the offscreen plug-in's
// backing store), not painted again: the frame a person was last shown, which a new paint
// could hide a fault of. Null when the platform gives none.
QImage ShownFrame(QWindow *window);

} // namespace PictureGrab
