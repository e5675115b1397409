#include "controls/log/log_line.h"

#include <QFontMetrics>

#include <array>

namespace {

constexpr std::array<QRgb, kLogColourCount> kLogColours = {
    qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(128, 0, 0),   qRgb(0, 128, 0),
    qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
    qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
    qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255),
};

// Lines dropped at once when a full list takes another.
constexpr int kLinesDroppedWhenFull = 20;

bool isLogColourIndex(int index)
{
    return index >= 0 && index < kLogColourCount;
}

} // namespace

QColor logColour(int index)
{
    return QColor(isLogColourIndex(index) ? kLogColours[size_t(index)] : kLogColours[kLogBlack]);
}

QString flattenLogText(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

LogLine makeLogLine(unsigned textColour, const QString& text, int backColour, bool coloursOn)
{
    LogLine line;
    line.text = flattenLogText(text);
    if (coloursOn) {
        line.textColour = textColour < unsigned(kLogColourCount) ? int(textColour) : kLogBlack;
        line.backColour = isLogColourIndex(backColour) ? backColour : kLogWhite;
    }
    return line;
}

int linesToDropWhenFull(int lineCount)
{
    if (lineCount < 2)
        return -1;
    return lineCount >= kLinesDroppedWhenFull ? kLinesDroppedWhenFull : lineCount - 1;
}

QString textForCopy(const QStringList& selectedLines)
{
    const auto isLineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    QString gathered;
    for (const QString& line : selectedLines) {
        qsizetype first = 0;
        qsizetype end = line.size();
        while (first < end && isLineEnd(line[first]))
            ++first;
        while (end > first && isLineEnd(line[end - 1]))
            --end;
        QString segment = line.mid(first, end - first);
        if (!segment.contains(QLatin1Char('\n')))
            segment += QLatin1Char('\n');
        segment.replace(QLatin1Char('\t'), QLatin1Char(' '));
        gathered += segment;
    }
    return gathered;
}

int logTabStopWidth(const QFontMetrics& metrics)
{
    return kLogTabSize * metrics.horizontalAdvance(QLatin1Char('c'));
}

TabbedLayout layoutTabbedText(const QString& text, const QFontMetrics& metrics, int tabStopWidth)
{
    const int stop = qMax(1, tabStopWidth);
    TabbedLayout layout;
    const QStringList segments = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            layout.width = (layout.width / stop + 1) * stop;
        if (!segments[i].isEmpty())
            layout.runs.append(TabbedRun{layout.width, segments[i]});
        layout.width += metrics.horizontalAdvance(segments[i]);
    }
    return layout;
}

int logGutterWidth(const QFontMetrics& metrics, int digits)
{
    return metrics.horizontalAdvance(QString(qMax(0, digits), QLatin1Char('9'))) + 6;
}
