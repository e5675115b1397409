#include "controls/user_prompts.h"

#include "controls/message_box.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString textOf(const QString& key, const QString& detail)
{
    const QString text = languageText(key);
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

class DesktopPrompts : public UserPrompts
{
public:
    void Tell(QWidget* parent, const QString& key, const QString& detail) override
    {
        showMessageBox(parent, textOf(key, detail));
    }

    void TellAfter(QWidget* parent, const QString& lead, const QString& key) override
    {
        showMessageBox(parent, lead + languageText(key));
    }

    bool AskYesNo(QWidget* parent, const QString& key, const QString& detail) override
    {
        QMessageBox box(QMessageBox::Warning, GetProductName(), textOf(key, detail),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(languageText(u"Yes"));
        box.button(QMessageBox::No)->setText(languageText(u"No"));
        return box.exec() == QMessageBox::Yes;
    }

    PromptAnswer AskYesNoCancel(QWidget* parent, const QString& key) override
    {
        QMessageBox box(QMessageBox::Warning, GetProductName(), languageText(key),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.button(QMessageBox::Yes)->setText(languageText(u"Yes"));
        box.button(QMessageBox::No)->setText(languageText(u"No"));
        box.button(QMessageBox::Cancel)->setText(languageText(u"Cancel"));
        switch (box.exec()) {
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;
        }
    }

    bool AskQuestion(QWidget* parent, const QString& key) override
    {
        QMessageBox box(QMessageBox::NoIcon, GetProductName(), languageText(key) + u'?',
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(languageText(u"Yes"));
        box.button(QMessageBox::No)->setText(languageText(u"No"));
        return box.exec() == QMessageBox::Yes;
    }

    QString ChooseFileToOpen(QWidget* parent, const QString& start, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), start, filter);
    }

    QString ChooseFileToSave(QWidget* parent, const QString& proposed,
                             const QString& filter) override
    {
        // Qt's dialog confirms an overwrite and, without a default suffix, adds no extension.
        return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
    }

    QString ChooseFileAndFilterToSave(QWidget* parent, const QString& proposed,
                                      const QString& filters, QString* chosenFilter) override
    {
        return QFileDialog::getSaveFileName(parent, QString(), proposed, filters, chosenFilter);
    }
};

} // namespace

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
    const QString chosen = prompts.ChooseFileToSave(parent, proposed, filter);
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
