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
    {u"CardType", &ScreenInfo::CardType},
    {u"DataPola", &ScreenInfo::DataPola},
    {u"Use138", &ScreenInfo::Use138},
    {u"color", &ScreenInfo::color},
    {u"OEPola", &ScreenInfo::OEPola},
    {u"width", &ScreenInfo::width},
    {u"height", &ScreenInfo::height},
    {u"ScanMode", &ScreenInfo::ScanMode},
    {u"DataMirror", &ScreenInfo::DataMirror},
    {u"Frequency", &ScreenInfo::Frequency},
    {u"Ghosting", &ScreenInfo::Ghosting},
    {u"Optimize", &ScreenInfo::Optimize},
    {u"BtnSetting", &ScreenInfo::BtnSetting},
    {u"ClkDelay", &ScreenInfo::ClkDelay},
    {u"nUnitID", &ScreenInfo::nUnitID},
    {u"m_ScreenType", &ScreenInfo::m_ScreenType},
    {u"m_nTopx", &ScreenInfo::m_nTopx},
    {u"m_nTopy", &ScreenInfo::m_nTopy},
    {u"m_nTopWidth", &ScreenInfo::m_nTopWidth},
    {u"m_nTopHeight", &ScreenInfo::m_nTopHeight},
    {u"m_nCenterX", &ScreenInfo::m_nCenterX},
    {u"m_nCenterY", &ScreenInfo::m_nCenterY},
    {u"m_nCenterWidth", &ScreenInfo::m_nCenterWidth},
    {u"m_nCenterHeight", &ScreenInfo::m_nCenterHeight},
    {u"m_nDownX", &ScreenInfo::m_nDownX},
    {u"m_nDownY", &ScreenInfo::m_nDownY},
    {u"m_nDownWidth", &ScreenInfo::m_nDownWidth},
    {u"m_nDownHeight", &ScreenInfo::m_nDownHeight},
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
    m_info.Frequency = ReadBackFrequency(from.Frequency);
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
    texts.dataPolarity = listEntry(u"polarity", m_info.DataPola);
    texts.oePolarity = listEntry(u"polarity", m_info.OEPola);
    texts.memory = memoryText(m_info.Memory);
    texts.frequency = listEntry(u"frequency", m_info.Frequency);
    texts.signalDelay = listEntry(u"polarity", m_info.ClkDelay);
    texts.optimize = QString::number(m_info.Optimize);
    texts.scanMode = GetScanModeText(m_info.ScanMode);
    texts.use138 = m_info.Use138 != 0;
    return texts;
}

QList<std::pair<QString, int>> ReadBackRecord::fieldValues() const
{
    QList<std::pair<QString, int>> values;
    for (const ReportedField& field : kReportedFields)
        values.append({QString::fromUtf16(field.name), m_info.*field.member});
    return values;
}
