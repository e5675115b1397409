#include "shell/settings/system_settings_form.h"

#include "platform/crt_text.h"

namespace {

bool isScanNumber(const QString& text)
{
    const int number = wtoi(text);
    return number >= kMinimumScan && number <= kMaximumScan;
}

void storeSelection(int selection, qint32& field)
{
    if (selection >= 0)
        field = selection;
}

} // namespace

SystemSettingsForm formFromSettings(const SystemSettings& settings)
{
    SystemSettingsForm form;
    form.textScan = formatInt(settings.textScanThreshold);
    form.textColorIndex = settings.textFilterColor;
    form.imageScan = formatInt(settings.imageScanThreshold);
    form.imageColorIndex = settings.imageFilterColor;
    form.pullThresholdOn = settings.usePullThreshold;
    form.pullThreshold = settings.pullThreshold;
    form.swapBlueGreen = settings.swapBlueGreen != 0;
    form.textProcess = settings.textDirection;
    form.openAdvert = settings.showMakerNotices;
    form.password = settings.askPassword;
    form.autoAdjustTime = settings.autoUpdateTime != 0;
    form.storedPassword = settings.password;
    return form;
}

QString keepDigits(QStringView text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

std::optional<ScanField> refusedScanField(const SystemSettingsForm& form)
{
    if (!isScanNumber(form.imageScan))
        return ScanField::Image;
    if (!isScanNumber(form.textScan))
        return ScanField::Text;
    return std::nullopt;
}

void storeForm(const SystemSettingsForm& form, SystemSettings& settings)
{
    settings.showMakerNotices = form.openAdvert;
    settings.askPassword = form.password;
    storeSelection(form.imageColorIndex, settings.imageFilterColor);
    settings.imageScanThreshold = wtoi(form.imageScan);
    storeSelection(form.textColorIndex, settings.textFilterColor);
    storeSelection(form.textProcess, settings.textDirection);
    settings.textScanThreshold = wtoi(form.textScan);
    settings.password = form.storedPassword;
    storeSelection(form.pullThreshold, settings.pullThreshold);
    settings.usePullThreshold = form.pullThresholdOn;
    settings.swapBlueGreen = form.swapBlueGreen ? 1 : 0;
    settings.autoUpdateTime = form.autoAdjustTime ? 1 : 0;
}
