// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWindow;

// Watches the whole application for the first exposure of a top-level window. It lets
// the window handle that exposure first (that is where Qt paints the widget tree and
// flushes it to the screen), then prints on standard output
//   first_frame_ns <CLOCK_MONOTONIC at that moment>
//   vmhwm_kb <peak resident set so far>
// and ends the event loop. Installed by the benchmarks' own main functions, so the
// program itself carries no benchmark hook; made before the application object, it starts
// watching as soon as that exists.
class FirstFrameProbe : public QObject
{
    Q_OBJECT

public:
    // Called with the window once its first frame is out and the figures are printed,
    // before the event loop ends: for a tool that looks at that frame.
    using FrameHandler = std::function<void(QWindow *)>;

    explicit FirstFrameProbe(QObject *parent = nullptr);
    explicit FirstFrameProbe(FrameHandler onFrame, QObject *parent = nullptr);
    ~FirstFrameProbe() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrameHandler m_onFrame;
    bool m_seen = false;
};
