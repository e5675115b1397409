#include "plugins/common/ranged_number_edit.h"

#include "plugin-api/language_texts.h"

#include <QSpinBox>
#include <QToolTip>

namespace {

void showNotice(QLineEdit* edit, const QString& text)
{
    QToolTip::showText(edit->mapToGlobal(edit->rect().bottomLeft()), text, edit);
}

} // namespace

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
    showNotice(this, text);
}

void limitToRange(QLineEdit* edit, const ParamRange& range,
                  std::function<const LanguageTexts*()> texts)
{
    edit->setValidator(new ParamRangeValidator(
        range, edit, [edit, range, texts] { showNotice(edit, rangeNoticeText(texts(), range)); }));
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
