#include "shell/frame/log_pane/log_pane_body.h"

#include "controls/log/log_pane_list.h"

#include <QProgressBar>
#include <QResizeEvent>

#include <algorithm>

CLogPaneBody::CLogPaneBody(QWidget* parent)
    : QWidget(parent)
{
    m_list = new CLogPaneList(this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(1, 100);
    m_progress->setValue(1);
}

void CLogPaneBody::resizeEvent(QResizeEvent* event)
{
    const int width = event->size().width();
    const int height = event->size().height();
    // A pane lower than the strip shows the bar alone.
    m_list->setGeometry(0, 0, width, std::max(height - kProgressHeight, 0));
    m_progress->setGeometry(0, height - kProgressHeight, width, kProgressHeight);
}
