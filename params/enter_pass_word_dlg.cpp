#include "params/enter_pass_word_dlg.h"

#include "controls/message_box.h"
#include "controls/ok_cancel_buttons.h"
#include "model/settings/language_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool isAccessCode(QStringView text)
{
    return text == u"735" || text == u"614";
}

CEnterPassWordDlg::CEnterPassWordDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(languageText(u"PasswordAuthentication"));
    auto* prompt = new QLabel(languageText(u"Password"));
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("code"));
    m_code->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(m_code);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_code);
    layout->addWidget(createOkCancelButtons(this));
    m_code->setFocus();
}

QString CEnterPassWordDlg::enteredText() const
{
    return m_code->text();
}

void CEnterPassWordDlg::accept()
{
    if (!isAccessCode(m_code->text())) {
        showMessageBox(this, languageText(u"PasswordError"));
        return;
    }
    QDialog::accept();
}
