// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Counts the paint events of every widget in the application and the pixels they cover,
// to tell a step that repaints what it changed from one that repaints more.
class PaintCounter : public QObject
{
    Q_OBJECT

public:
    explicit PaintCounter(QObject *parent = nullptr);

    void reset();
    int paints() const { return m_paints; }
    long long pixels() const { return m_pixels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_paints = 0;
    long long m_pixels = 0;
};
