#include "lxbackground/background_settings.h"

#include "lxbackground/background_settings_dlg.h"

#include <QApplication>

std::int32_t OpenBackgroundSettings(RegionDisplayInfo* display, ItemBackground* background)
{
    if (display == nullptr || background == nullptr)
        return kBackgroundNotChanged;
    CBackgroundSettingsDlg dialog(QApplication::activeWindow(), *display, *background);
    if (dialog.exec() != QDialog::Accepted)
        return kBackgroundNotChanged;
    storeSettingsForm(dialog.form(), *background);
    return kBackgroundChanged;
}
