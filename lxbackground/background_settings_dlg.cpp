#include "lxbackground/background_settings_dlg.h"

#include "lxbackground/background_library_dlg.h"
#include "plugin-api/item/colour_indexes.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* byteField(QWidget* parent, const char* name, int value)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, kMaximumBackgroundByte);
    field->setValue(value);
    return field;
}

} // namespace

CBackgroundSettingsDlg::CBackgroundSettingsDlg(QWidget* parent, const RegionDisplayInfo& display,
                                               const ItemBackground& background)
    : QDialog(parent)
    , m_texts(display.pLanguageTable)
    , m_form(settingsFormOf(background))
{
    const BackgroundLibraryPlaces places = userBackgroundLibraryPlaces();
    m_programFolder = places.programFolder;
    m_libraryPath = EnsureBackgroundLibrary(places);
    listTypes();
    m_runLibrary = [this](const QString& key) {
        BackgroundLibraryBinding binding{m_libraryPath, key, m_programFolder, m_texts, false, {}};
        QString chosen = key;
        binding.typeChanged = [&chosen](const QString& taken) { chosen = taken; };
        CDialogBackground library(this, std::move(binding));
        library.exec();
        return chosen;
    };
    buildControls(display.nColorType);
}

QString CBackgroundSettingsDlg::caption(const QString& key) const
{
    return m_texts ? m_texts->GetText(key) : key;
}

void CBackgroundSettingsDlg::listTypes()
{
    m_types.clear();
    ListBackgroundTypes(m_libraryPath, m_programFolder, m_types);
}

void CBackgroundSettingsDlg::buildControls(int colorType)
{
    setWindowTitle(caption(QStringLiteral("ImageBackground")));
    m_effect = byteField(this, "effect", m_form.effect);
    m_image = new QPushButton(this);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setAutoDefault(false);
    connect(m_image, &QPushButton::clicked, this, [this] { chooseImage(); });
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("colour"));
    for (int index : OfferedColorIndexes(colorType))
        m_colour->addItem(caption(ColorCaptionKey(index).toString()), index);
    // A stored colour the screen does not show is offered as the first one.
    m_colour->setCurrentIndex(std::max(0, m_colour->findData(m_form.colour)));
    m_speed = byteField(this, "speed", m_form.speed);
    m_count = byteField(this, "count", m_form.count);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(caption(QStringLiteral("OK")), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(caption(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    auto* layout = new QFormLayout(this);
    layout->addRow(caption(QStringLiteral("EffectType")), m_effect);
    layout->addRow(caption(QStringLiteral("BackgroundPicture")), m_image);
    layout->addRow(caption(QStringLiteral("Color")), m_colour);
    layout->addRow(caption(QStringLiteral("Speed")), m_speed);
    layout->addRow(caption(QStringLiteral("Count")), m_count);
    layout->addRow(buttons);
    showImage();
}

void CBackgroundSettingsDlg::showImage()
{
    const bool listed = m_form.image < int(m_types.size());
    const ListedBackgroundType* type = listed ? &m_types[m_form.image] : nullptr;
    QString name = type ? type->name : QString::number(m_form.image);
    if (type && type->nameIsLanguageKey)
        name = caption(name);
    m_image->setText(name);
}

void CBackgroundSettingsDlg::chooseImage()
{
    const bool listed = m_form.image < int(m_types.size());
    const QString key = listed ? m_types[m_form.image].key : QString();
    const QString chosen = m_runLibrary(key);
    // The library dialog may have added, changed or removed types.
    listTypes();
    const int index = backgroundTypeIndex(m_types, chosen);
    if (index < 0 || index > kMaximumBackgroundByte)
        return;
    m_form.image = index;
    m_count->setValue(backgroundPictureCount(m_types[index]));
    showImage();
}

void CBackgroundSettingsDlg::accept()
{
    m_form.effect = m_effect->value();
    m_form.colour = m_colour->currentData().toInt();
    m_form.speed = m_speed->value();
    m_form.count = m_count->value();
    QDialog::accept();
}
