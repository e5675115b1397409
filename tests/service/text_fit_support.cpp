#include "tests/service/text_fit_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QtMath>

#include <vector>

namespace testsupport {

namespace {

// The space a text needs and the space it is shown in, in pixels of one direction.
struct Fit
{
    QString text;
    int needed = 0;
    int shown = 0;
};

// The part of `rect` (in `widget`'s coordinates) that `root` and the widgets between show: a
// widget that sticks out of its parent is cut by it.
QRect visiblePart(const QWidget& widget, const QRect& rect, const QWidget& root)
{
    QRect visible = rect;
    QPoint origin;
    for (const QWidget* w = &widget; w != &root && w->parentWidget(); w = w->parentWidget()) {
        visible.translate(w->pos());
        origin += w->pos();
        visible &= w->parentWidget()->rect();
    }
    return visible.translated(-origin);
}

// The text as the style draws it: "&&" shows one ampersand, "&x" an underlined x.
QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int iconRoom(const QIcon& icon, const QSize& iconSize)
{
    // The styles keep four pixels between an icon and its text.
    return icon.isNull() ? 0 : iconSize.width() + 4;
}

std::vector<Fit> labelFits(const QLabel& label, const QWidget& root)
{
    if (label.text().isEmpty())
        return {};
    const int margin = label.margin();
    const QRect space =
        visiblePart(label, label.contentsRect().adjusted(margin, margin, -margin, -margin), root);
    QSize needed;
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        if (label.wordWrap())
            document.setTextWidth(space.width());
        needed = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else {
        const int flags = Qt::TextExpandTabs | (label.wordWrap() ? Qt::TextWordWrap : 0);
        const int width = label.wordWrap() ? space.width() : 1 << 20;
        needed = label.fontMetrics()
                     .boundingRect(QRect(0, 0, width, 1 << 20), flags, label.text())
                     .size();
    }
    return {{label.text(), needed.width(), space.width()},
            {label.text(), needed.height(), space.height()}};
}

QStyleOptionButton buttonOption(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    return option;
}

std::vector<Fit> buttonFits(const QAbstractButton& button, const QWidget& root)
{
    if (button.text().isEmpty())
        return {};
    const QString shown = withoutMnemonic(button.text());
    const int needed =
        button.fontMetrics().horizontalAdvance(shown) + iconRoom(button.icon(), button.iconSize());
    const QStyleOptionButton option = buttonOption(button);
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(&button))
        return {
            {shown, button.sizeHint().width(), visiblePart(button, button.rect(), root).width()}};
    const QRect space = button.style()->subElementRect(contents, &option, &button);
    return {{shown, needed, visiblePart(button, space, root).width()}};
}

std::vector<Fit> comboFits(const QComboBox& combo, const QWidget& root)
{
    // An editable box shows its text in its line edit, which is measured as one.
    if (combo.isEditable() || combo.currentText().isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = combo.currentText();
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    const int needed = combo.fontMetrics().horizontalAdvance(combo.currentText()) +
                       iconRoom(option.currentIcon, option.iconSize);
    return {{combo.currentText(), needed, visiblePart(combo, field, root).width()}};
}

std::vector<Fit> lineEditFits(const QLineEdit& edit, const QWidget& root)
{
    if (edit.displayText().isEmpty())
        return {};
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    // The line edit keeps two pixels on either side of its text.
    constexpr int kTextMargin = 2;
    const QRect text = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins())
                           .adjusted(kTextMargin, 0, -kTextMargin, 0);
    const int needed = edit.fontMetrics().horizontalAdvance(edit.displayText());
    return {{edit.displayText(), needed, visiblePart(edit, text, root).width()}};
}

std::vector<Fit> headerFits(const QHeaderView& header, const QWidget& root)
{
    if (header.orientation() != Qt::Horizontal || !header.model())
        return {};
    std::vector<Fit> fits;
    for (int section = 0; section < header.count(); ++section) {
        const QString text =
            header.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header.isSectionHidden(section) || text.isEmpty())
            continue;
        const QRect space(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                          header.height());
        fits.push_back(
            {text, header.sectionSizeHint(section), visiblePart(header, space, root).width()});
    }
    return fits;
}

std::vector<Fit> fitsOf(const QWidget& widget, const QWidget& root)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return labelFits(*label, root);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return buttonFits(*button, root);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return comboFits(*combo, root);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return lineEditFits(*edit, root);
    if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        return headerFits(*header, root);
    return {};
}

} // namespace

QStringList cutTexts(const QWidget& root)
{
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>())
        widgets.append(child);
    QStringList cut;
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&root) && widget != &root)
            continue;
        for (const Fit& fit : fitsOf(*widget, root)) {
            if (fit.needed > fit.shown)
                cut << QStringLiteral("%1 %2: '%3' needs %4 px, has %5 px")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName(), fit.text)
                           .arg(fit.needed)
                           .arg(fit.shown);
        }
    }
    return cut;
}

} // namespace testsupport
