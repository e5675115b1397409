#include "params/wizard/password_dialog.h"

#include "controls/buttons/ok_cancel_buttons.h"
#include "controls/message_box.h"
#include "model/settings/language_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

bool isAccessCode(QStringView text)
{
    return text == u"735" || text == u"614";
}

namespace {

QString passwordExplanation()
{
    // The menu, its command and the setting, as the program names them in this language.
    return languageText(u"PasswordExplanation")
        .replace(QStringLiteral("%1"), languageText(u"mSetting"))
        .replace(QStringLiteral("%2"), languageText(u"mSystemSetting"))
        .replace(QStringLiteral("%3"), languageText(u"PasswordSetting"));
}

int titleBarWidth(const QWidget& window)
{
    // Title bars set their text in bold beside the window's icon and its three buttons, each
    // about as wide as the bar is high.
    QFont titleFont = window.font();
    titleFont.setBold(true);
    constexpr int kTitleBarControls = 4;
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) +
           kTitleBarControls * window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

} // namespace

CPasswordDialog::CPasswordDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(languageText(u"PasswordAuthentication"));
    auto* explanation = new QLabel(passwordExplanation());
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    // Lines of a comfortable length rather than a narrow column.
    constexpr int kExplanationColumns = 48;
    explanation->setMinimumWidth(fontMetrics().averageCharWidth() * kExplanationColumns);
    auto* prompt = new QLabel(languageText(u"Password"));
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("code"));
    m_code->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(m_code);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(prompt);
    layout->addWidget(m_code);
    layout->addWidget(createOkCancelButtons(this));
    setMinimumWidth(titleBarWidth(*this));
    m_code->setFocus();
}

QString CPasswordDialog::enteredText() const
{
    return m_code->text();
}

void CPasswordDialog::accept()
{
    if (!isAccessCode(m_code->text())) {
        showMessageBox(this, languageText(u"PasswordError"));
        return;
    }
    QDialog::accept();
}
