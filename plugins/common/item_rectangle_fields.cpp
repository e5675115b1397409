#include "plugins/common/item_rectangle_fields.h"

#include "plugin-api/item/item_params_common.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/ranged_number_edit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

QGroupBox* ItemRectangleFields::create(QWidget* parent, const std::array<QString, 4>& names,
                                       const Handlers& handlers, const Options& options)
{
    m_arrangement = options.arrangement;
    m_group = new QGroupBox(parent);
    m_grid = new QGridLayout(m_group);
    // The rows of the store's range table that the fields are held to.
    const char* rangeNames[] = {"X", "Y", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(m_group);
        m_edits[i] = new RangedNumberEdit(m_group, rangeNames[i]);
        if (options.maxLength)
            m_edits[i]->setMaxLength(*options.maxLength);
        m_edits[i]->setObjectName(names[i]);
        if (m_arrangement == Arrangement::OneColumn) {
            m_grid->addWidget(m_labels[i], i, 0);
            m_grid->addWidget(m_edits[i], i, 1);
        } else {
            m_grid->addWidget(m_labels[i], i / 2, (i % 2) * 2);
            m_grid->addWidget(m_edits[i], i / 2, (i % 2) * 2 + 1);
        }
    }
    if (options.apply == Apply::OnLeave)
        connectOnLeave(parent, handlers);
    else
        connectAsTyped(parent, handlers);
    return m_group;
}

QGroupBox* ItemRectangleFields::create(QWidget* parent, const std::array<QString, 4>& names,
                                       const Handlers& handlers)
{
    return create(parent, names, handlers, Options{});
}

void ItemRectangleFields::connectAsTyped(QWidget* parent, const Handlers& handlers)
{
    // A position takes effect as it is typed; one past the store's range waits until the field
    // is left, which brings it into range.
    for (QLineEdit* edit : {pointX(), pointY()}) {
        const bool horizontal = edit == pointX();
        const auto edited = [edit, horizontal, on = handlers.positionEdited] {
            on(edit, horizontal);
        };
        QObject::connect(edit, &QLineEdit::textEdited, parent, edited);
        QObject::connect(edit, &QLineEdit::editingFinished, parent, edited);
    }
    for (QLineEdit* edit : {areaW(), areaH()}) {
        const bool horizontal = edit == areaW();
        QObject::connect(edit, &QLineEdit::editingFinished, parent,
                         [edit, horizontal, on = handlers.sizeCommitted] { on(edit, horizontal); });
    }
    for (QLineEdit* edit : {areaW(), areaH()})
        QObject::connect(edit, &QLineEdit::returnPressed, parent, handlers.sizeConfirmed);
}

void ItemRectangleFields::connectOnLeave(QWidget* parent, const Handlers& handlers)
{
    for (QLineEdit* edit : m_edits) {
        const bool position = edit == pointX() || edit == pointY();
        const bool horizontal = edit == pointX() || edit == areaW();
        const auto& on = position ? handlers.positionEdited : handlers.sizeCommitted;
        QObject::connect(edit, &QLineEdit::editingFinished, parent,
                         [edit, horizontal, on] { on(edit, horizontal); });
    }
}

void ItemRectangleFields::applyTexts(const LanguageTexts& texts)
{
    m_group->setTitle(texts.GetText(u"RegionRect"));
    const char16_t* keys[] = {u"OriginX", u"OriginY", u"RegionWidth", u"RegionHeight"};
    for (int i = 0; i < 4; ++i) {
        const QString caption = texts.GetText(keys[i]);
        m_labels[i]->setText(m_arrangement == Arrangement::OneColumn ? caption + u':' : caption);
    }
}

void ItemRectangleFields::setLanguageTexts(const LanguageTexts* texts)
{
    for (RangedNumberEdit* edit : m_edits)
        edit->setLanguageTexts(texts);
}

void ItemRectangleFields::show(const ItemRect& rect)
{
    const int values[] = {rect.PointX, rect.PointY, rect.AreaW, rect.AreaH};
    for (int i = 0; i < 4; ++i)
        m_edits[i]->setText(QString::number(values[i]));
}

void ItemRectangleFields::setEditable(bool editable)
{
    for (RangedNumberEdit* edit : m_edits)
        edit->setEnabled(editable);
}
