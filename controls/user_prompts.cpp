#include "controls/user_prompts.h"

#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

} // namespace

QString DesktopPrompts::text(QStringView key) const
{
    return m_texts != nullptr ? m_texts->GetText(key) : languageText(key);
}

int DesktopPrompts::showBox(QWidget* parent, int icon, const QString& text, int buttons) const
{
    QMessageBox box(QMessageBox::Icon(icon), GetProductName(), text,
                    QMessageBox::StandardButtons(buttons), parent);
    const std::pair<QMessageBox::StandardButton, const char16_t*> labels[] = {
        {QMessageBox::Ok, u"OK"},
        {QMessageBox::Yes, u"Yes"},
        {QMessageBox::No, u"No"},
        {QMessageBox::Cancel, u"Cancel"},
    };
    for (const auto& [button, key] : labels) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(this->text(key));
    }
    return box.exec();
}

void DesktopPrompts::Tell(QWidget* parent, const QString& key, const QString& detail)
{
    showBox(parent, QMessageBox::NoIcon, withDetail(text(key), detail), QMessageBox::Ok);
}

void DesktopPrompts::TellAfter(QWidget* parent, const QString& lead, const QString& key)
{
    showBox(parent, QMessageBox::NoIcon, lead + text(key), QMessageBox::Ok);
}

bool DesktopPrompts::AskYesNo(QWidget* parent, const QString& key, const QString& detail)
{
    return showBox(parent, QMessageBox::Warning, withDetail(text(key), detail),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

PromptAnswer DesktopPrompts::AskYesNoCancel(QWidget* parent, const QString& key)
{
    switch (showBox(parent, QMessageBox::Warning, text(key),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

bool DesktopPrompts::AskQuestion(QWidget* parent, const QString& key)
{
    return showBox(parent, QMessageBox::NoIcon, text(key) + u'?',
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString DesktopPrompts::ChooseFileToOpen(QWidget* parent, const QString& start,
                                         const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), start, filter);
}

QString DesktopPrompts::ChooseFileToSave(QWidget* parent, const QString& proposed,
                                         const QString& filter)
{
    // Qt's dialog confirms an overwrite and, without a default suffix, adds no extension.
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
}

QString DesktopPrompts::ChooseFileAndFilterToSave(QWidget* parent, const QString& proposed,
                                                  const QString& filters, QString* chosenFilter)
{
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filters, chosenFilter);
}

QString UserPrompts::ChooseFileAndFilterToSave(QWidget* parent, const QString& proposed,
                                               const QString& filters, QString* chosenFilter)
{
    *chosenFilter = filters.section(QStringLiteral(";;"), 0, 0);
    return ChooseFileToSave(parent, proposed, filters);
}

QString ChooseFileToSaveWithExtension(UserPrompts& prompts, QWidget* parent,
                                      const QString& proposed, const QString& filter,
                                      const QString& extension)
{
    return CompleteChosenFileName(prompts, parent,
                                  prompts.ChooseFileToSave(parent, proposed, filter), extension);
}

QString CompleteChosenFileName(UserPrompts& prompts, QWidget* parent, const QString& chosen,
                               const QString& extension)
{
    if (chosen.isEmpty() || chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    const QString completed = chosen + extension;
    if (QFileInfo::exists(completed) &&
        !prompts.AskYesNo(parent, QStringLiteral("FileExistsReplace"), completed))
        return {};
    return completed;
}

UserPrompts& desktopPrompts()
{
    static DesktopPrompts prompts;
    return prompts;
}
