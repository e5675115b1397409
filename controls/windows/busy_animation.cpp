#include "controls/windows/busy_animation.h"

#include <QImageReader>
#include <QPainter>

CBusyAnimation::CBusyAnimation(QWidget* parent)
    : QWidget(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { showNextFrame(); });
}

bool CBusyAnimation::Start(const QString& gifFile)
{
    Stop();
    QImageReader reader(gifFile, "gif");
    QList<QImage> frames;
    QList<int> delays_ms;
    // Qt reports a frame's delay already in milliseconds (ten per hundredth in the file).
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frames.append(frame);
        delays_ms.append(reader.nextImageDelay());
    }
    if (frames.isEmpty() || frames.first().width() <= 0)
        return false;
    m_frames = frames;
    m_delays_ms = delays_ms;
    m_active = 0;
    const QSize picture = m_frames.first().size();
    resize(picture.width() + kMargin, picture.height() + kMargin);
    if (parentWidget())
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    m_timer.start(m_delays_ms.first());
    update();
    return true;
}

void CBusyAnimation::Stop()
{
    m_timer.stop();
}

void CBusyAnimation::showNextFrame()
{
    m_active = (m_active + 1) % int(m_frames.size());
    update();
    m_timer.start(m_delays_ms[m_active]);
}

void CBusyAnimation::paintEvent(QPaintEvent*)
{
    if (m_frames.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_frames[m_active]);
}
