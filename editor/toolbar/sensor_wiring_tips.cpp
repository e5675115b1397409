#include "editor/toolbar/sensor_wiring_tips.h"

#include "controls/coloured_controls.h"
#include "platform/app_folders.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kMessageColour(30, 153, 67);
// The picture keeps this distance from the window's left edge.
constexpr int kPictureLeft = 5;
constexpr int kMessageWidth = 220;

} // namespace

CSensorWiringTips::CSensorWiringTips(int picture, const QString& message, const QString& title,
                                     const QString& okText, const QString& cancelText,
                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TempRHTips"));
    setWindowTitle(title);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("TipsPicture"));
    const QPixmap pixmap(GetAppDirectory() + QStringLiteral("/images/toolbar/") +
                         QString::number(picture) + QStringLiteral(".png"));
    if (!pixmap.isNull())
        m_picture->setPixmap(pixmap);

    auto* note = new CMyStatic(message, this);
    note->setObjectName(QStringLiteral("TipsMessage"));
    note->SetColors(kMessageColour, QApplication::palette().color(QPalette::Window));
    note->setWordWrap(true);
    note->setFixedWidth(kMessageWidth);
    m_message = note;

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(okText);
    buttons->button(QDialogButtonBox::Cancel)->setText(cancelText);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* content = new QHBoxLayout;
    content->setContentsMargins(kPictureLeft, 0, 0, 0);
    content->addWidget(m_picture, 0, Qt::AlignVCenter);
    content->addWidget(note, 1, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
