#include "params/pages/read_back_record.h"

#include "model/image/screen_reply.h"
#include "model/settings/language_table.h"
#include "params/scan_mode/scan_mode_texts.h"

#include <array>

namespace {

// The frequencies a screen header holds, by their position in the frequency list.
constexpr std::array<int, 9> kFrequencyValues = {0, 60, 80, 100, 120, 140, 160, 180, 200};
constexpr int kHighestFrequency = 8;

// The fields a controller reports, in the order they are copied.
struct ReportedField
{
    const char16_t* name;
    int ScreenInfo::*member;
};

constexpr ReportedField kReportedFields[] = {
    {u"CardType", &ScreenInfo::cardType},
    {u"DataPola", &ScreenInfo::dataPolarity},
    {u"Use138", &ScreenInfo::useRowDecoder},
    {u"color", &ScreenInfo::color},
    {u"OEPola", &ScreenInfo::outputEnablePolarity},
    {u"width", &ScreenInfo::width},
    {u"height", &ScreenInfo::height},
    {u"ScanMode", &ScreenInfo::scanMode},
    {u"DataMirror", &ScreenInfo::dataMirror},
    {u"Frequency", &ScreenInfo::frequencyIndex},
    {u"Ghosting", &ScreenInfo::ghosting},
    {u"Optimize", &ScreenInfo::optimize},
    {u"BtnSetting", &ScreenInfo::buttonSetting},
    {u"ClkDelay", &ScreenInfo::clockDelay},
    {u"nUnitID", &ScreenInfo::unitBoardId},
    {u"m_ScreenType", &ScreenInfo::screenType},
    {u"m_nTopx", &ScreenInfo::crossTopX},
    {u"m_nTopy", &ScreenInfo::crossTopY},
    {u"m_nTopWidth", &ScreenInfo::crossTopWidth},
    {u"m_nTopHeight", &ScreenInfo::crossTopHeight},
    {u"m_nCenterX", &ScreenInfo::crossCenterX},
    {u"m_nCenterY", &ScreenInfo::crossCenterY},
    {u"m_nCenterWidth", &ScreenInfo::crossCenterWidth},
    {u"m_nCenterHeight", &ScreenInfo::crossCenterHeight},
    {u"m_nDownX", &ScreenInfo::crossBottomX},
    {u"m_nDownY", &ScreenInfo::crossBottomY},
    {u"m_nDownWidth", &ScreenInfo::crossBottomWidth},
    {u"m_nDownHeight", &ScreenInfo::crossBottomHeight},
};

void copyReported(const ScreenInfo& from, ScreenInfo& to)
{
    for (const ReportedField& field : kReportedFields)
        to.*field.member = from.*field.member;
}

// The entry at `position` of the language list `listKey`; empty outside the list.
QString listEntry(QStringView listKey, int position)
{
    const QList<LanguageTextEntry> entries = languageTextList(listKey);
    return position >= 0 && position < entries.size() ? entries[position].text : QString();
}

QString memoryText(int memory)
{
    const int megabytes = memory == 0 ? 2 : memory == 1 ? 8 : 0;
    return QStringLiteral("%1M").arg(megabytes);
}

} // namespace

int ReadBackFrequency(int reported)
{
    for (int position = 0; position < int(kFrequencyValues.size()); ++position) {
        if (kFrequencyValues[position] == reported)
            return position;
    }
    return reported >= 0 && reported <= kHighestFrequency ? reported : kHighestFrequency;
}

bool ReadBackRecord::TakeReply(const QByteArray& reply)
{
    ScreenInfo reported;
    if (!ParseScreenReply(reply.toStdString(), &reported))
        return false;
    TakeReported(reported);
    return true;
}

void ReadBackRecord::TakeReported(const ScreenInfo& from)
{
    copyReported(from, m_info);
    m_info.frequencyIndex = ReadBackFrequency(from.frequencyIndex);
}

void ReadBackRecord::UseIn(ScreenInfo& params) const
{
    copyReported(m_info, params);
}

ReadBackTexts ReadBackRecord::texts() const
{
    ReadBackTexts texts;
    texts.module = m_info.GetCardTypeName();
    texts.color = listEntry(u"color", m_info.color);
    texts.width = QString::number(m_info.width);
    texts.height = QString::number(m_info.height);
    texts.dataPolarity = listEntry(u"polarity", m_info.dataPolarity);
    texts.oePolarity = listEntry(u"polarity", m_info.outputEnablePolarity);
    texts.memory = memoryText(m_info.programMemory);
    texts.frequency = listEntry(u"frequency", m_info.frequencyIndex);
    texts.signalDelay = listEntry(u"polarity", m_info.clockDelay);
    texts.optimize = QString::number(m_info.optimize);
    texts.scanMode = GetScanModeText(m_info.scanMode);
    texts.use138 = m_info.useRowDecoder != 0;
    return texts;
}

QList<std::pair<QString, int>> ReadBackRecord::fieldValues() const
{
    QList<std::pair<QString, int>> values;
    for (const ReportedField& field : kReportedFields)
        values.append({QString::fromUtf16(field.name), m_info.*field.member});
    return values;
}
