#pragma once

// Widths of fields that come from what they can show in their own font, so that no date, time or
// address is cut whatever the language and the fonts of the machine.

#include <QList>
#include <QString>

class QDateTimeEdit;
class QFontMetrics;
class QLineEdit;
class QTreeView;

// The widest text the edit can show in its display format, locale and range.
QString widestDateTimeText(const QDateTimeEdit& edit);
// The edit never becomes narrower than its widest text needs.
void fitToWidestContent(QDateTimeEdit& edit);

// `pattern` with each '#' replaced by the widest of `digits` in that font: "###.###.###.###" is the
// widest address a field may hold.
QString widestDigitText(const QFontMetrics& metrics, const QString& pattern,
                        const QString& digits = QStringLiteral("0123456789"));
// The widest dotted quad of that font.
QString widestAddressText(const QFontMetrics& metrics);
// The line edit never becomes narrower than `text` needs.
void fitToText(QLineEdit& edit, const QString& text);

// Each column is as wide as its heading and the content width (pixels) at its index in
// `contentWidths`, and the list asks for the room to show them all.
void fitColumns(QTreeView& list, const QList<int>& contentWidths);
