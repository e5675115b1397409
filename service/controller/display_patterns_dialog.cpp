#include "service/controller/display_patterns_dialog.h"

#include "controls/colour_label.h"
#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"
#include "service/found_controllers.h"
#include "service/operation_status.h"
#include "service/sends/controller_sends.h"
#include "service/service_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSize = 20;

// The picture of a pattern's button: what the controller will show, in small.
QPixmap patternPicture(std::uint8_t code)
{
    QPixmap picture(kPictureSize, kPictureSize);
    const QColor solid[] = {Qt::red, Qt::green, Qt::blue};
    if (code < 3) {
        picture.fill(solid[code]);
        return picture;
    }
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::white);
    constexpr int last = kPictureSize - 1;
    switch (code) {
    case 3:
        painter.drawEllipse(3, 3, kPictureSize - 6, kPictureSize - 6);
        break;
    case 4:
        painter.drawLine(2, 6, last - 2, 6);
        painter.drawLine(2, 13, last - 2, 13);
        break;
    case 5:
        painter.drawLine(6, 2, 6, last - 2);
        painter.drawLine(13, 2, 13, last - 2);
        break;
    case 6:
        painter.drawLine(2, 2, last - 2, last - 2);
        break;
    default:
        painter.drawLine(2, last - 2, last - 2, 2);
        break;
    }
    return picture;
}

} // namespace

int NextTestFocusIndex()
{
    static int position = 0;
    const int index = position;
    position = (position + 1) % int(kTestButtons.size());
    return index;
}

CDisplayPatternsDialog::CDisplayPatternsDialog(ServiceHost& host, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_stcStatus(new CColourLabel(this))
{
    setWindowTitle(languageText(u"ScreenTest"));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (std::size_t index = 0; index < kTestButtons.size(); ++index) {
        const TestButton& entry = kTestButtons[index];
        auto* button = new QPushButton(this);
        button->setObjectName(QString::number(entry.id));
        if (entry.code == 255) {
            button->setText(languageText(u"QuitTest"));
        } else {
            button->setIcon(patternPicture(entry.code));
            button->setIconSize(QSize(kPictureSize, kPictureSize));
            button->setFixedSize(kPictureSize, kPictureSize);
            button->setFlat(true);
        }
        const std::uint8_t code = entry.code;
        connect(button, &QPushButton::clicked, this, [this, code] { OnTestButton(code); });
        row->addWidget(button);
        m_buttons[index] = button;
    }
    // The quit button is as high as the pictures beside it.
    m_buttons.back()->setFixedHeight(kPictureSize);
    row->addStretch();
    auto* column = new QVBoxLayout(this);
    // The window follows its contents: an answer that wraps to more lines makes it taller.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_stcStatus);
    column->addLayout(row);

    onMessage(WM_DEVICE_REPLY, [this](const WindowMessage& message) {
        ShowOperationReply(m_host, *m_stcStatus, int(message.wParam), int(message.lParam));
        return LRESULT(0);
    });
    onMessage(WM_DEVICE_REPLY2, [this](const WindowMessage& message) {
        ShowOperationStatus(m_host, *m_stcStatus, int(message.wParam), int(message.lParam));
        return LRESULT(0);
    });
}

CDisplayPatternsDialog::~CDisplayPatternsDialog()
{
    // A reply to a closed dialog is dropped: the operation must not wait for its time-out.
    m_host.endOperationOwnedBy(this);
}

void CDisplayPatternsDialog::OnTestButton(std::uint8_t code)
{
    const QString refusal = FoundControllerRefusal(m_host);
    if (!refusal.isEmpty()) {
        m_host.prompts().Tell(this, refusal);
        return;
    }
    const SendResult result = SendParameterCommand(m_host, this, code);
    if (!result.reasonKey.isEmpty())
        m_host.prompts().Tell(this, result.reasonKey);
}

QPushButton* CDisplayPatternsDialog::button(int id) const
{
    for (std::size_t index = 0; index < kTestButtons.size(); ++index) {
        if (kTestButtons[index].id == id)
            return m_buttons[index];
    }
    return nullptr;
}

bool CDisplayPatternsDialog::focusNextPrevChild(bool next)
{
    if (!next)
        return QDialog::focusNextPrevChild(next);
    m_buttons[std::size_t(NextTestFocusIndex())]->setFocus(Qt::TabFocusReason);
    return true;
}
