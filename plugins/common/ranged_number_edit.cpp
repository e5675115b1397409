#include "plugins/common/ranged_number_edit.h"

#include "plugin-api/language_texts.h"

#include <QSpinBox>
#include <QToolTip>

QString rangeNoticeText(const LanguageTexts* texts, const ParamRange& range)
{
    const QString text =
        texts != nullptr ? texts->GetText(u"NumberOutOfRange") : QStringLiteral("%1 - %2");
    return text.arg(range.min).arg(range.max);
}

RangedNumberEdit::RangedNumberEdit(QWidget* parent, std::string_view rangeName)
    : QLineEdit(parent)
    , m_range(fieldRangeOf(rangeName))
{
    setValidator(new ParamRangeValidator(m_range, this, [this] { tellOutOfRange(); }));
}

int RangedNumberEdit::value() const
{
    bool number = false;
    const int shown = text().toInt(&number);
    return number ? shown : m_range.min;
}

void RangedNumberEdit::setValue(int value)
{
    setText(QString::number(value));
}

void RangedNumberEdit::tellOutOfRange()
{
    const QString text = rangeNoticeText(m_texts, m_range);
    if (m_tell) {
        m_tell(text);
        return;
    }
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), text, this);
}

void limitToStoreRange(QLineEdit* edit, std::string_view rangeName)
{
    edit->setValidator(new ParamRangeValidator(fieldRangeOf(rangeName), edit));
}

void limitToStoreRange(QSpinBox* spin, std::string_view rangeName)
{
    const ParamRange range = fieldRangeOf(rangeName);
    spin->setRange(range.min, range.max);
}
