#include "service/reply_texts.h"

#include "comm/comm_messages.h"
#include "model/settings/language_table.h"
#include "protocol/packet_type.h"

#include <ctime>
#include <map>

namespace {

// Blocks acknowledged in the running transfer, per family.
int firstFamilyPackets = 0;
int secondFamilyPackets = 0;

constexpr int kFirstAccepted = 1;
constexpr int kFirstTransferFinished = 171;
constexpr int kSecondAccepted = 0;

QString packetText(int count)
{
    return languageText(u"Packet") + QString::number(count) + languageText(u"SentSuccessfully");
}

QString keyOf(const std::map<int, const char16_t*>& keys, int value, const char16_t* fallback)
{
    const auto found = keys.find(value);
    return QString::fromUtf16(found == keys.end() ? fallback : found->second);
}

// First family, an accepted reply: the text by the command answered.
QString firstFamilySuccessText(int kind, int result)
{
    static const std::map<int, const char16_t*> keys = {
        {1, u"TimeSettingSuccess"},
        {2, u"LuminanceSettingSuccess"},
        {3, u"TimeSwitchSettingSuccess"},
        {5, u"SetScreenParam"},
        {10, u"FileConfigurationPackageSentSuccessfully"},
        {15, u"InitializeSuccess"},
        {163, u"DataClearSuccess"},
        {164, u"OperationSuccess"},
        {235, u"SetTheBaudrateSuccessfully"},
        {236, u"SendingData"},
        {237, u"SendingData"},
        {238, u"SendingData"},
    };
    if (kind == 11 && result == kFirstTransferFinished) {
        firstFamilyPackets = 0;
        return languageText(u"FileSendComplete");
    }
    if (kind == 11)
        return packetText(++firstFamilyPackets);
    if (kind == 15)
        firstFamilyPackets = 0;
    const QString key = keyOf(keys, kind, u"");
    return key.isEmpty() ? QString() : languageText(key);
}

QString firstFamilyFailureText(int result)
{
    static const std::map<int, const char16_t*> keys = {
        {0, u"SetupFailed"},
        {2, u"ChecksumError"},
        {3, u"ProtocolError"},
        {4, u"UnsupportedInstructions"},
        {5, u"FileDoesNotMatch"},
        {6, u"PackageNumberError"},
        {7, u"FileParametersError"},
        {8, u"FileConfigurationError"},
        {9, u"IllegalFile"},
        {10, u"CPUModelError"},
        {11, u"CardOnlySupportFullColor"},
        {12, u"CardOnlySupportTwoColor"},
        {170, u"UpdateFirmwareFinished"},
    };
    return languageText(keyOf(keys, result, u"SendTimeOut"));
}

QString secondFamilySuccessText(int kind)
{
    static const std::map<int, const char16_t*> keys = {
        {1, u"TimeSettingSuccess"},
        {2, u"LuminanceSettingSuccess"},
        {3, u"TimeSwitchSettingSuccess"},
        {8, u"InitializeSuccess"},
        {11, u"SendingData"},
        {12, u"SendingData"},
        {13, u"SendingData"},
        {14, u"EthernetAddressSettingSuccess"},
        {15, u"FileSendComplete"},
        {16, u"UpdateFirmwareFinished"},
        {18, u"DataClearSuccess"},
        {19, u"OperationSuccess"},
        {20, u"SetScreenParam"},
    };
    if (kind == 9 || kind == 10)
        return packetText(++secondFamilyPackets);
    if (kind == 8 || kind == 15)
        secondFamilyPackets = 0;
    const QString key = keyOf(keys, kind, u"");
    return key.isEmpty() ? QString() : languageText(key);
}

QString secondFamilyFailureText(int result)
{
    static const std::map<int, const char16_t*> keys = {
        {1, u"ReceiveFailure"},         {2, u"UnsupportedInstructions"},
        {3, u"DataLengthError"},        {4, u"FileMisidentified"},
        {5, u"FileConfigurationError"}, {6, u"SubPacketSequenceNumberError"},
        {7, u"FileParametersError"},    {8, u"FileSuccessfullyReceived"},
        {9, u"DelayedSignal"},          {10, u"SystemBusy"},
        {11, u"IncompleteDataWriting"},
    };
    return languageText(keyOf(keys, result, u"SendTimeOut"));
}

} // namespace

QString operationTimePrefix()
{
    // The second of the last reading and its text; the local time of day changes only with it.
    thread_local std::time_t second = -1;
    thread_local QString prefix;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        second = now;
        prefix = operationTimePrefix(QDateTime::currentDateTime());
    }
    return prefix;
}

QString operationTimePrefix(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("'>>>'HH:mm:ss':'"));
}

ReplyText DescribeReplyCode(int kind, int result)
{
    if (kind == int(ReplyTimeoutCode)) {
        firstFamilyPackets = 0;
        return {operationTimePrefix() + languageText(u"SendTimeOut"), false};
    }
    if (result == kFirstAccepted || result == kFirstTransferFinished)
        return {operationTimePrefix() + firstFamilySuccessText(kind, result), true};
    firstFamilyPackets = 0;
    return {operationTimePrefix() + firstFamilyFailureText(result), false};
}

ReplyText DescribeReplyStatus(int result, int kind)
{
    // The time-out pseudo-reply carries result 0 too; it is no success.
    if (result == kSecondAccepted && kind != int(ReplyTimeoutCode))
        return {operationTimePrefix() + secondFamilySuccessText(kind), true};
    return {operationTimePrefix() + secondFamilyFailureText(result), false};
}

QString ReplyConflictText(const ReplyConflictNotice& conflict)
{
    return languageText(u"ReplyConflict")
        .arg(conflict.command, 2, 16, QLatin1Char('0'))
        .arg(conflict.firstController)
        .arg(conflict.firstResult)
        .arg(conflict.secondController)
        .arg(conflict.secondResult);
}
