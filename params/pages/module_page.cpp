#include "params/pages/module_page.h"

#include "model/project/controller_models.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/pages/basic_page.h"
#include "params/pages/smart_basic_page.h"
#include "params/params_host.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/wizard_plan.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

bool isThirdGeneration(int cardType)
{
    return cardType < kFourthGenerationType;
}

QString colourName(int index)
{
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    return index < colours.size() ? colours[index].text : QString();
}

QString mediaText(std::uint8_t mediaFlags)
{
    const QString names[] = {languageText(u"COM"), languageText(u"UDisk"),
                             languageText(u"Ethernet"), QStringLiteral("WIFI")};
    QString text;
    for (int bit = 0; bit < 4; ++bit) {
        if (mediaFlags & (1u << bit))
            text += names[bit] + u"  ";
    }
    return text;
}

} // namespace

QString ModuleDescription(const CardTypeEntry& row)
{
    QString text = languageText(u"MaximumOfRange") + colourName(0) + u":->" + row.range1 + u"px  " +
                   colourName(1) + u"->" + row.range2 + u"px\n";
    text += languageText(u"MaximumOfRegions") + u':' + QString::number(row.maxAreas) + u'\n';
    text += languageText(u"MaximumOfWidth") + u':' + QString::number(row.maxWidth) + u' ';
    text += languageText(u"MaximumOfHeight") + u':' + QString::number(row.maxHeight) + u'\n';
    text += languageText(u"CommunicationMode") + u':' + mediaText(row.mediaFlags);
    if (isThirdGeneration(row.type))
        text += u" \n" + languageText(u"NotSupportTips");
    return text;
}

CModulePage::CModulePage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , m_wizard(wizard)
    , m_params(wizard.params())
    , m_group(new QGroupBox(this))
    , m_third(new QRadioButton(m_group))
    , m_fourth(new QRadioButton(m_group))
    , m_thirdModels(new QComboBox(m_group))
    , m_fourthModels(new QComboBox(m_group))
    , m_picture(new QLabel(m_group))
    , m_description(new QTextEdit(m_group))
{
    for (const CardTypeEntry& row : cardTypeTable())
        (isThirdGeneration(row.type) ? m_thirdModels : m_fourthModels)->addItem(row.name);
    m_thirdModels->setCurrentIndex(0);
    m_fourthModels->setCurrentIndex(0);
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    m_picture->setFrameShape(QFrame::Box);
    m_description->setReadOnly(true);

    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_third, 0, 0);
    grid->addWidget(m_thirdModels, 0, 1);
    grid->addWidget(m_fourth, 1, 0);
    grid->addWidget(m_fourthModels, 1, 1);
    grid->addWidget(m_picture, 2, 0, 1, 2);
    grid->addWidget(m_description, 0, 2, 3, 1);
    m_buttons = makeWizardButtons(wizard, this, kNextButton | kFinishButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group, 1);
    layout->addLayout(m_buttons.row);

    connect(m_third, &QRadioButton::clicked, this, [this] { OnThirdGeneration(); });
    connect(m_thirdModels, &QComboBox::activated, this, [this] { OnThirdGeneration(); });
    connect(m_fourth, &QRadioButton::clicked, this, [this] { OnFourthGeneration(); });
    connect(m_fourthModels, &QComboBox::activated, this, [this] { OnFourthGeneration(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] {
        relabel();
        Load(m_params.cardType);
    });
    relabel();
}

void CModulePage::relabel()
{
    m_group->setTitle(languageText(u"Module"));
    m_third->setText(languageText(u"General3"));
    m_fourth->setText(languageText(u"General4"));
    relabelWizardButtons(m_buttons);
}

void CModulePage::Load(int cardType)
{
    const CardTypeEntry& row = GetCardTypeEntry(cardType);
    const bool third = isThirdGeneration(cardType);
    m_third->setChecked(third);
    m_fourth->setChecked(!third);
    QComboBox* models = third ? m_thirdModels : m_fourthModels;
    models->setCurrentIndex(models->findText(row.name, Qt::MatchStartsWith));
    m_thirdModels->setEnabled(third);
    m_fourthModels->setEnabled(!third);

    if (const auto keys = TabTitleKeys(m_params.screenType, row.smart)) {
        if (m_wizard.SetTabTitles(*keys) && m_wizard.basicPage())
            m_wizard.basicPage()->ClearAutoSearch();
    }
    setDescription(row, third);
    showPicture(row);
}

void CModulePage::setDescription(const CardTypeEntry& row, bool thirdGeneration)
{
    // A line may break after a colon or a hyphen: "->" and ":->" are held together by an
    // invisible joiner, so that "Two colours->64*384px" breaks at a blank if anywhere.
    QString shown = ModuleDescription(row);
    shown.replace(u"->"_s, u"-\u2060>"_s).replace(u":-"_s, u":\u2060-"_s);
    m_description->setPlainText(shown);
    if (!thirdGeneration)
        return;
    // The notice on the last line is red.
    QTextCursor cursor(m_description->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.mergeCharFormat(red);
}

void CModulePage::showPicture(const CardTypeEntry& row)
{
    const QImage source(m_wizard.host().resourceFolder() + u"/images/" + row.picture);
    // A model without a picture shows no empty box.
    m_picture->setVisible(!source.isNull());
    if (source.isNull()) {
        m_picture->setPixmap({});
        return;
    }
    QImage shown(m_picture->size(), QImage::Format_RGB888);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown.rect(), source);
    painter.end();
    m_picture->setPixmap(QPixmap::fromImage(shown));
}

int CModulePage::chosenType(const QComboBox* models)
{
    return models->currentIndex() < 0 ? -1 : GetCardTypeByName(models->currentText());
}

void CModulePage::OnThirdGeneration()
{
    m_thirdModels->setEnabled(true);
    m_fourthModels->setEnabled(false);
    const int type = chosenType(m_thirdModels);
    if (type == -1)
        return;
    m_params.programMemory = GetCardTypeEntry(type).smart ? 1 : 0;
    Load(type);
    m_params.cardType = type;
    refitSizePage(m_wizard.tabCount() == 3);
}

void CModulePage::OnFourthGeneration()
{
    m_fourthModels->setEnabled(true);
    m_thirdModels->setEnabled(false);
    const int type = chosenType(m_fourthModels);
    if (type == -1)
        return;
    Load(type);
    m_params.cardType = type;
    const bool smart = GetCardTypeEntry(type).smart;
    m_params.programMemory = smart ? 1 : 0;
    refitSizePage(smart);
}

void CModulePage::refitSizePage(bool smartBasic)
{
    // The new model's limits hold at once: Finish may follow without the size step being shown.
    if (smartBasic && m_wizard.smartBasicPage())
        m_wizard.smartBasicPage()->UpdateSize();
    else if (!smartBasic && m_wizard.basicPage())
        m_wizard.basicPage()->FitSize();
}
