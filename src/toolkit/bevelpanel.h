// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/colors.h"

#include <QWidget>

// A plain surface with an optional caption, framed the classic way: from the outside in,
// an optional sunken edge, a bevel and a band in the panel's own colour. Docked children are placed inside that frame (see contentsRect()).
class BevelPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Bevel { None, Raised };

    explicit BevelPanel(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    TColor fontColor() const { return m_fontColor; }
    void setFontColor(TColor color);

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    void setBorderWidth(int width);
    void setSunkenEdge(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateFrame();
    void notifyCaptionChanged(const QString &old);

    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    QString m_caption;
    Bevel m_bevelOuter = Bevel::Raised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    bool m_sunkenEdge = false;
};
