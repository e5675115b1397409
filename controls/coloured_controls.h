#pragma once

// Simple controls in colours their owner gives: check box, radio button, slider and label. Each
// takes a text colour and a background colour; the background fills the control.

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

template<class Control> class ReflectedColors : public Control
{
public:
    using Control::Control;

    void SetColors(const QColor& text, const QColor& background)
    {
        QPalette colours = this->palette();
        colours.setColor(QPalette::WindowText, text);
        colours.setColor(QPalette::ButtonText, text);
        colours.setColor(QPalette::Window, background);
        this->setPalette(colours);
        this->setAutoFillBackground(true);
    }
    QColor textColor() const { return this->palette().color(QPalette::WindowText); }
    QColor backgroundColor() const { return this->palette().color(QPalette::Window); }
};

using CMyCheck = ReflectedColors<QCheckBox>;
using CMySliderCtrl = ReflectedColors<QSlider>;
using CMyStatic = ReflectedColors<QLabel>;

// The radio button also carries a tooltip that its owner sets.
class CColourRadioButton : public ReflectedColors<QRadioButton>
{
public:
    using ReflectedColors<QRadioButton>::ReflectedColors;

    void SetToolTip(const QString& text) { setToolTip(text); }
};
