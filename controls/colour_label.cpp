#include "controls/colour_label.h"

#include "controls/control_font.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int kTextPixelSize = 12;

} // namespace

CColourLabel::CColourLabel(QWidget* parent)
    : QLabel(parent)
{
    setFont(controlFont(QStringLiteral("Tahoma"), kTextPixelSize));
    setWordWrap(true);
    SetText({}, Qt::black, palette().color(QPalette::Button));
}

void CColourLabel::SetText(const QString& text, const QColor& textColour,
                           const QColor& backgroundColour)
{
    m_textColour = textColour;
    m_backColour = backgroundColour;
    m_backColour.setAlpha(255);
    setText(text);
    update();
}

void CColourLabel::SetPicture(const QString& fileName)
{
    m_pictureFile = fileName;
    update();
}

void CColourLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_backColour);
    if (!m_pictureFile.isEmpty()) {
        const QImage picture(m_pictureFile);
        if (!picture.isNull()) {
            painter.drawImage(0, 0, picture);
            if (size() != picture.size())
                resize(picture.size());
        }
    }
    if (!text().isEmpty()) {
        painter.setPen(m_textColour);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    }
}
