#include "service/field_widths.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The month names and day numbers of every month, the 29th of February included.
constexpr int kLeapYear = 2000;
constexpr int kHours = 24;
constexpr int kMinutesOrSeconds = 60;

class DateTimeTexts
{
public:
    explicit DateTimeTexts(const QDateTimeEdit& edit)
        : m_edit(edit)
        , m_metrics(edit.fontMetrics())
    {}

    QString text(const QDateTime& value) const
    {
        return m_edit.locale().toString(value, m_edit.displayFormat());
    }
    int width(const QDateTime& value) const { return m_metrics.horizontalAdvance(text(value)); }
    // `widest` becomes `candidate` when that shows wider.
    void keepWider(QDateTime& widest, const QDateTime& candidate) const
    {
        if (width(candidate) > width(widest))
            widest = candidate;
    }

private:
    const QDateTimeEdit& m_edit;
    QFontMetrics m_metrics;
};

// The texts of a date and a time add up from their fields, so the widest of each field in turn
// gives the widest text.
QDateTime widestDate(const DateTimeTexts& texts, const QDateTimeEdit& edit, QDateTime widest)
{
    for (QDate day(kLeapYear, 1, 1); day.year() == kLeapYear; day = day.addDays(1))
        texts.keepWider(widest, QDateTime(day, widest.time()));
    const QDate monthDay = widest.date();
    for (int year = edit.minimumDate().year(); year <= edit.maximumDate().year(); ++year) {
        const QDate first(year, monthDay.month(), 1);
        const QDate date(year, monthDay.month(), std::min(monthDay.day(), first.daysInMonth()));
        texts.keepWider(widest, QDateTime(date, widest.time()));
    }
    return widest;
}

QDateTime widestTime(const DateTimeTexts& texts, QDateTime widest)
{
    const auto withTime = [&](int hour, int minute, int second) {
        return QDateTime(widest.date(), QTime(hour, minute, second));
    };
    for (int hour = 0; hour < kHours; ++hour)
        texts.keepWider(widest, withTime(hour, widest.time().minute(), widest.time().second()));
    for (int minute = 0; minute < kMinutesOrSeconds; ++minute)
        texts.keepWider(widest, withTime(widest.time().hour(), minute, widest.time().second()));
    for (int second = 0; second < kMinutesOrSeconds; ++second)
        texts.keepWider(widest, withTime(widest.time().hour(), widest.time().minute(), second));
    return widest;
}

} // namespace

QString widestDateTimeText(const QDateTimeEdit& edit)
{
    const DateTimeTexts texts(edit);
    QDateTime widest(QDate(kLeapYear, 1, 1), QTime(0, 0));
    if (edit.displayedSections() & QDateTimeEdit::DateSections_Mask)
        widest = widestDate(texts, edit, widest);
    if (edit.displayedSections() & QDateTimeEdit::TimeSections_Mask)
        widest = widestTime(texts, widest);
    return texts.text(widest);
}

void fitToWidestContent(QDateTimeEdit& edit)
{
    edit.ensurePolished();
    const DateTimeTexts texts(edit);
    const QFontMetrics metrics = edit.fontMetrics();
    // The size hint makes room for the texts of the first and the last value; the widest text
    // gets that room and what it is wider by.
    const int hinted =
        std::max(texts.width(edit.minimumDateTime()), texts.width(edit.maximumDateTime()));
    const int wider = metrics.horizontalAdvance(widestDateTimeText(edit)) - hinted;
    edit.setMinimumWidth(edit.sizeHint().width() + std::max(0, wider));
}

QString widestDigitText(const QFontMetrics& metrics, const QString& pattern, const QString& digits)
{
    QChar widest = digits.isEmpty() ? QChar(u'0') : digits.front();
    for (QChar digit : digits) {
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    }
    QString text = pattern;
    text.replace(u'#', widest);
    return text;
}

QString widestAddressText(const QFontMetrics& metrics)
{
    return widestDigitText(metrics, QStringLiteral("###.###.###.###"));
}

void fitToText(QLineEdit& edit, const QString& text)
{
    edit.ensurePolished();
    // The size hint makes room for seventeen x's besides the frame and margins.
    constexpr int kHintedCharacters = 17;
    constexpr int kCursorWidth = 1;
    const QFontMetrics metrics = edit.fontMetrics();
    const int hinted = metrics.horizontalAdvance(u'x') * kHintedCharacters;
    const int wider = metrics.horizontalAdvance(text) + kCursorWidth - hinted;
    edit.setMinimumWidth(edit.sizeHint().width() + std::max(0, wider));
}

void fitColumns(QTreeView& list, const QList<int>& contentWidths)
{
    list.ensurePolished();
    QHeaderView& header = *list.header();
    // A cell keeps a focus-frame margin and a pixel on either side of its text.
    const int cellMargin =
        2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    int total = 0;
    for (int column = 0; column < header.count(); ++column) {
        const int cell = contentWidths.value(column) + cellMargin;
        const int width = std::max(header.sectionSizeHint(column), cell);
        list.setColumnWidth(column, width);
        total += width;
    }
    const int frame = 2 * list.frameWidth();
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    list.setMinimumWidth(total + frame + scrollBar);
}
