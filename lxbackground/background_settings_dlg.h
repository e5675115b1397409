#pragma once

// The image background settings of a text area: effect, picture (chosen in the background
// library dialog), colour among the screen's colours, speed and count. The dialog edits its own
// form; the caller writes it into the area only after OK.

#include "lxbackground/background_settings_form.h"

#include <QDialog>

#include <functional>
#include <vector>

class LanguageTexts;
struct RegionDisplayInfo;
class QComboBox;
class QPushButton;
class QSpinBox;

class CBackgroundSettingsDlg : public QDialog
{
public:
    // Opens the library dialog on the type of this key; answers the key the item holds after it.
    using LibraryRunner = std::function<QString(const QString& key)>;

    CBackgroundSettingsDlg(QWidget* parent, const RegionDisplayInfo& display,
                           const ItemBackground& background);

    const BackgroundSettingsForm& form() const { return m_form; }

    void chooseImage();
    void accept() override;

private:
    QString caption(const QString& key) const;
    void buildControls(int colorType);
    void listTypes();
    void showImage();

    const LanguageTexts* m_texts;
    BackgroundSettingsForm m_form;
    QString m_libraryPath;
    QString m_programFolder;
    std::vector<ListedBackgroundType> m_types;
    LibraryRunner m_runLibrary;

    QSpinBox* m_effect = nullptr;
    QPushButton* m_image = nullptr;
    QComboBox* m_colour = nullptr;
    QSpinBox* m_speed = nullptr;
    QSpinBox* m_count = nullptr;
};
