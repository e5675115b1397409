#include "service/connection/ping_output.h"

#include "controls/log/log_line.h"
#include "model/settings/language_table.h"

#include <QRegularExpression>

namespace {

// The status list's colours of a poor and of a weak link.
constexpr int kLogPoor = 12;
constexpr int kLogWeak = 13;

} // namespace

QString pingProgram()
{
    return QStringLiteral("ping");
}

QStringList pingArguments(const QString& address)
{
    return {QStringLiteral("-c"), QStringLiteral("4"), address};
}

QStringList completePingLines(QStringView output)
{
    QStringList lines;
    qsizetype begin = 0;
    for (qsizetype end = output.indexOf(u'\n'); end >= 0; end = output.indexOf(u'\n', begin)) {
        QStringView line = output.sliced(begin, end - begin);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line.toString());
        begin = end + 1;
    }
    return lines;
}

bool isPingReplyLine(QStringView line)
{
    return line.contains(u" bytes from ") && line.contains(u"icmp_seq=");
}

std::optional<PingTally> pingTally(QStringView output)
{
    static const QRegularExpression summary(
        QStringLiteral(R"((\d+) packets transmitted, (\d+) (?:packets )?received)"));
    const QRegularExpressionMatch match = summary.match(output.toString());
    if (!match.hasMatch())
        return std::nullopt;
    bool sentRead = false;
    bool repliesRead = false;
    const PingTally tally{match.capturedView(2).toInt(&repliesRead),
                          match.capturedView(1).toInt(&sentRead)};
    if (!sentRead || !repliesRead)
        return std::nullopt;
    return tally;
}

CommVerdict commVerdict(int replies, int sent)
{
    if (sent <= 0)
        return {languageKey(u"CommStatus4"), kLogRed, true};
    // In single precision 9 of 10 falls just below 0.9, which the thresholds keep as a weak link.
    const double ratio = static_cast<float>(replies) / static_cast<float>(sent);
    if (ratio >= 0.9)
        return {languageKey(u"CommStatus1"), kLogBlack, false};
    if (ratio >= 0.6)
        return {languageKey(u"CommStatus2"), kLogWeak, false};
    if (ratio > 0.1)
        return {languageKey(u"CommStatus3"), kLogPoor, true};
    return {languageKey(u"CommStatus4"), kLogRed, true};
}

CommVerdict pingVerdict(QStringView output)
{
    const std::optional<PingTally> tally = pingTally(output);
    if (!tally)
        return {languageKey(u"UnexpectedError"), kLogRed, true};
    return commVerdict(tally->replies, tally->sent);
}
