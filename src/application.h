// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Everything the program sets on the application object before its window exists: the
// faces, the style and the classic colours. The tests use it too, so they see the
// window exactly as a student does.
void SetUpApplication(QApplication &app);
