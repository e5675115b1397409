#pragma once

// CSensorWiringTips: the small modal window shown before a temperature or temperature-and-humidity
// area is added: a wiring picture on the left, the wiring note on the right in green, and OK and
// Cancel. The toolbar adds the area only after OK.

#include <QDialog>

class QLabel;

class CSensorWiringTips : public QDialog
{
public:
    // The picture is images/toolbar/<picture>.png of the program folder; without it the picture
    // stays empty. The texts are shown as given.
    CSensorWiringTips(int picture, const QString& message, const QString& title,
                      const QString& okText, const QString& cancelText, QWidget* parent = nullptr);

    QLabel* pictureLabel() const { return m_picture; }
    QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_picture = nullptr;
    QLabel* m_message = nullptr;
};
