#include "plugins/common/plugin_page_prompts.h"

#include "platform/app_folders.h"
#include "plugin-api/language_texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// A box with the program's name as caption and `buttons` labelled from `texts`; the button the
// user pressed (Escape or closing: the box's escape button).
QMessageBox::StandardButton showPageBox(QWidget* parent, const LanguageTexts& texts,
                                        QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, GetProductName(), text, buttons, parent);
    const std::pair<QMessageBox::StandardButton, QString> labels[] = {
        {QMessageBox::Ok, texts.GetText(u"OK")},
        {QMessageBox::Yes, texts.GetText(u"Yes")},
        {QMessageBox::No, texts.GetText(u"No")},
        {QMessageBox::Cancel, texts.GetText(u"Cancel")},
    };
    for (const auto& [button, label] : labels) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(label);
    }
    return QMessageBox::StandardButton(box.exec());
}

QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

} // namespace

void PluginPagePrompts::Tell(QWidget* parent, const QString& key, const QString& detail)
{
    if (!m_texts)
        return desktopPrompts().Tell(parent, key, detail);
    showPageBox(parent, *m_texts, QMessageBox::NoIcon, withDetail(m_texts->GetText(key), detail),
                QMessageBox::Ok);
}

void PluginPagePrompts::TellAfter(QWidget* parent, const QString& lead, const QString& key)
{
    if (!m_texts)
        return desktopPrompts().TellAfter(parent, lead, key);
    showPageBox(parent, *m_texts, QMessageBox::NoIcon, lead + m_texts->GetText(key),
                QMessageBox::Ok);
}

bool PluginPagePrompts::AskYesNo(QWidget* parent, const QString& key, const QString& detail)
{
    if (!m_texts)
        return desktopPrompts().AskYesNo(parent, key, detail);
    return showPageBox(parent, *m_texts, QMessageBox::Warning,
                       withDetail(m_texts->GetText(key), detail),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

PromptAnswer PluginPagePrompts::AskYesNoCancel(QWidget* parent, const QString& key)
{
    if (!m_texts)
        return desktopPrompts().AskYesNoCancel(parent, key);
    switch (showPageBox(parent, *m_texts, QMessageBox::Warning, m_texts->GetText(key),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

QString PluginPagePrompts::ChooseFileToOpen(QWidget* parent, const QString& start,
                                            const QString& filter)
{
    return desktopPrompts().ChooseFileToOpen(parent, start, filter);
}

QString PluginPagePrompts::ChooseFileToSave(QWidget* parent, const QString& proposed,
                                            const QString& filter)
{
    return desktopPrompts().ChooseFileToSave(parent, proposed, filter);
}
