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
    form.textScan = formatInt(settings.nTextScan);
    form.textColorIndex = settings.nTextColorIndex;
    form.imageScan = formatInt(settings.nImageScan);
    form.imageColorIndex = settings.nImageColorIndex;
    form.pullThresholdOn = settings.bPullThreshold;
    form.pullThreshold = settings.PullThreshold;
    form.swapBlueGreen = settings.bSwapBG != 0;
    form.textProcess = settings.nTextProcess;
    form.openAdvert = settings.bActiveAdv;
    form.password = settings.bPassWorld;
    form.autoAdjustTime = settings.bAutoUpdateTime != 0;
    form.passWord = settings.strPassWord;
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
    settings.bActiveAdv = form.openAdvert;
    settings.bPassWorld = form.password;
    storeSelection(form.imageColorIndex, settings.nImageColorIndex);
    settings.nImageScan = wtoi(form.imageScan);
    storeSelection(form.textColorIndex, settings.nTextColorIndex);
    storeSelection(form.textProcess, settings.nTextProcess);
    settings.nTextScan = wtoi(form.textScan);
    settings.strPassWord = form.passWord;
    storeSelection(form.pullThreshold, settings.PullThreshold);
    settings.bPullThreshold = form.pullThresholdOn;
    settings.bSwapBG = form.swapBlueGreen ? 1 : 0;
    settings.bAutoUpdateTime = form.autoAdjustTime ? 1 : 0;
}
