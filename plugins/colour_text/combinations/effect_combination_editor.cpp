#include "plugins/colour_text/combinations/effect_combination_editor.h"

#include "controls/control_font.h"
#include "plugin-api/language_texts.h"
#include "plugins/colour_text/combinations/colour_text_combination_rules.h"
#include "plugins/colour_text/combinations/in_place_edit_list.h"
#include "plugins/colour_text/movie/colour_text_movie_requests.h"
#include "plugins/colour_text/movie/colour_text_movie_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace colour_text;

namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kTypeColumn = 2;

// List colours as the platform's colour values give them, red in the low byte.
QColor fromColorRef(unsigned value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

void colourList(QTreeWidget* list, unsigned textColorRef)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, fromColorRef(0xFFDCDC));
    palette.setColor(QPalette::Text, fromColorRef(textColorRef));
    list->setPalette(palette);
    list->setFont(controlFont(QStringLiteral("Arial"), 16));
}

std::vector<int> selectedRowsDescending(const QTreeWidget* list)
{
    std::vector<int> rows;
    for (const QTreeWidgetItem* item : list->selectedItems())
        rows.push_back(list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    std::sort(rows.rbegin(), rows.rend());
    return rows;
}

int currentSelectedRow(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

} // namespace

EffectCombinationEditor::EffectCombinationEditor(std::vector<MovieStyle>& styles,
                                                 std::vector<EffectCombination>& combinations,
                                                 QObject* owner, QString previewText,
                                                 QWidget* parent, const LanguageTexts* texts)
    : QDialog(parent)
    , MessageWindow(this)
    , m_styles(styles)
    , m_combinations(combinations)
    , m_owner(owner)
    , m_previewText(std::move(previewText))
    , m_texts(texts)
{
    loadCaptions();
    setWindowTitle(m_captions.title);
    buildControls();
    setUpLists();
    onMessage(kCellItemsMessage, &EffectCombinationEditor::OnCellItems);
    onMessage(kCellEditedMessage, &EffectCombinationEditor::OnCellEdited);
    startMovie();
    fillCombinationList();
}

EffectCombinationEditor::~EffectCombinationEditor() = default;

QString EffectCombinationEditor::languageText(QStringView key, const QString& fallback) const
{
    if (!m_texts)
        return fallback;
    for (const LanguageTextEntry& entry : m_texts->GetTextList(key)) {
        if (entry.id.isEmpty() && !entry.text.isEmpty())
            return entry.text;
    }
    return fallback;
}

void EffectCombinationEditor::loadCaptions()
{
    m_captions.styleText = languageText(u"StyleText", QStringLiteral(u"文本"));
    m_captions.image = languageText(u"Image", QStringLiteral(u"图像"));
    m_captions.index = languageText(u"Index", QStringLiteral(u"编号"));
    m_captions.styleName = languageText(u"StyleName", QStringLiteral(u"特效名称"));
    m_captions.type = languageText(u"Type", QStringLiteral(u"类型"));
    m_captions.untitled = languageText(u"Untitled", QStringLiteral(u"未命名"));
    m_captions.unselected = languageText(u"Unselected", QStringLiteral(u"未选择"));
    m_captions.preview = languageText(u"Preview", QStringLiteral(u"预览"));
    m_captions.stop = languageText(u"Stop", QStringLiteral(u"停止"));
    m_captions.clear = languageText(u"Clear", QStringLiteral(u"清除"));
    m_captions.add = languageText(u"Add", QStringLiteral(u"添加"));
    m_captions.remove = languageText(u"Remove", QStringLiteral(u"删除"));
    m_captions.moveUp = languageText(u"MoveUp", QStringLiteral(u"上移"));
    m_captions.moveDown = languageText(u"MoveDown", QStringLiteral(u"下移"));
    m_captions.close = languageText(u"OK", QStringLiteral(u"确定"));
    m_captions.title = languageText(u"EffectCombinationTitle", QStringLiteral(u"特效组合"));
}

QPushButton* EffectCombinationEditor::addButton(Control id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    // Enter belongs to the lists' in-place edits, never to a button.
    button->setAutoDefault(false);
    m_editingControls.push_back(button);
    return button;
}

void EffectCombinationEditor::buildControls()
{
    m_movie = new EffectMovieView(this);
    m_movie->setObjectName(QString::number(kMovie));
    m_movie->setMinimumSize(400, 160);
    m_combinationList = new InPlaceEditList(kCombinationList, this);
    m_combinationList->setObjectName(QString::number(kCombinationList));
    m_stepList = new InPlaceEditList(kStepList, this);
    m_stepList->setObjectName(QString::number(kStepList));
    m_name = new QLabel(this);
    m_name->setObjectName(QString::number(kNameLabel));

    auto* combinationButtons = new QHBoxLayout;
    combinationButtons->addWidget(addButton(kNewCombination, m_captions.add));
    combinationButtons->addWidget(addButton(kDeleteCombinations, m_captions.remove));
    auto* stepButtons = new QHBoxLayout;
    stepButtons->addWidget(addButton(kAddStep, m_captions.add));
    stepButtons->addWidget(addButton(kDeleteSteps, m_captions.remove));
    stepButtons->addWidget(addButton(kStepUp, m_captions.moveUp));
    stepButtons->addWidget(addButton(kStepDown, m_captions.moveDown));
    stepButtons->addWidget(addButton(kClearSteps, m_captions.clear));
    m_previewButton = new QPushButton(m_captions.preview, this);
    m_previewButton->setObjectName(QString::number(kPreview));
    m_previewButton->setAutoDefault(false);
    stepButtons->addWidget(m_previewButton);
    m_editingControls.push_back(m_combinationList);
    m_editingControls.push_back(m_stepList);

    // One grid, so that the two lists and their headers start on the same line.
    auto* lists = new QGridLayout;
    lists->addWidget(m_name, 0, 1);
    lists->addWidget(m_combinationList, 1, 0);
    lists->addWidget(m_stepList, 1, 1);
    lists->addLayout(combinationButtons, 2, 0);
    lists->addLayout(stepButtons, 2, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(addButton(kClose, m_captions.close));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_movie);
    layout->addLayout(lists);
    layout->addLayout(closeRow);

    auto command = [this](Control id, void (EffectCombinationEditor::*action)()) {
        connect(findChild<QPushButton*>(QString::number(id)), &QPushButton::clicked, this,
                [this, action] { (this->*action)(); });
    };
    command(kClearSteps, &EffectCombinationEditor::ClearSteps);
    command(kNewCombination, &EffectCombinationEditor::NewCombination);
    command(kDeleteCombinations, &EffectCombinationEditor::DeleteCombinations);
    command(kAddStep, &EffectCombinationEditor::AddStep);
    command(kDeleteSteps, &EffectCombinationEditor::DeleteSteps);
    command(kPreview, &EffectCombinationEditor::TogglePreview);
    connect(findChild<QPushButton*>(QString::number(kClose)), &QPushButton::clicked, this,
            [this] { accept(); });
    connect(findChild<QPushButton*>(QString::number(kStepUp)), &QPushButton::clicked, this,
            [this] { MoveStep(-1); });
    connect(findChild<QPushButton*>(QString::number(kStepDown)), &QPushButton::clicked, this,
            [this] { MoveStep(1); });
}

void EffectCombinationEditor::setUpLists()
{
    colourList(m_combinationList, 0xFF0000);
    colourList(m_stepList, 0xFF0032);
    m_combinationList->setHeaderLabels({m_captions.index, m_captions.styleName});
    m_combinationList->setColumnWidth(kNumberColumn, 105);
    m_combinationList->setColumnWidth(kNameColumn, 190);
    m_combinationList->setMinimumWidth(300);
    // The step's type is offered beside its style; the combinations keep only the style.
    m_stepList->setHeaderLabels({m_captions.index, m_captions.styleName, m_captions.type});
    for (int column : {kNumberColumn, kNameColumn, kTypeColumn})
        m_stepList->setColumnWidth(column, 160);
    m_stepList->setMinimumWidth(485);
    m_combinationList->SetReadOnlyFirstColumn();
    m_stepList->SetReadOnlyFirstColumn();
    m_stepList->SetComboColumn(kNameColumn);
    m_stepList->SetComboColumn(kTypeColumn);
    connect(m_combinationList, &QTreeWidget::itemSelectionChanged, this,
            [this] { onCombinationSelection(); });
    connect(m_stepList, &QTreeWidget::itemSelectionChanged, this, [this] { onStepChanged(); });
}

void EffectCombinationEditor::startMovie()
{
    EffectMovie& movie = m_movie->movie();
    movie.setCommandHandler(
        [this](const QString& command, const QString&) { onMovieCommand(command); });
    movie.start();
    movie.Play();
}

void EffectCombinationEditor::onMovieCommand(const QString& command)
{
    if (!IsStyleReply(command))
        return;
    EffectMovie& movie = m_movie->movie();
    movie.CallFunction(MovieFrameRateRequest(EffectMovieView::kFramesPerSecond));
    movie.CallFunction(MovieStartRequest());
    movie.CallFunction(
        MovieRunRequest(movieText(), u"font,Times New Roman,size,36,color,0xffff0000,"));
    movie.CallFunction(MovieEndRequest());
}

// The area's text, or, for an area without any yet, the caption of a text step: on an empty
// stage every effect would play in the dark.
QString EffectCombinationEditor::movieText() const
{
    return m_previewText.trimmed().isEmpty() ? m_captions.styleText : m_previewText;
}

QString EffectCombinationEditor::offeredStepName() const
{
    return m_styles.empty() ? m_captions.unselected : m_styles.front().displayText;
}

void EffectCombinationEditor::fillCombinationList()
{
    m_refilling = true;
    m_combinationList->clear();
    for (const EffectCombination& combination : m_combinations) {
        const int number = m_combinationList->topLevelItemCount() + 1;
        new QTreeWidgetItem(m_combinationList, {CombinationRowNumber(number), combination.name});
    }
    m_refilling = false;
}

void EffectCombinationEditor::onCombinationSelection()
{
    if (m_refilling)
        return;
    const int row = currentSelectedRow(m_combinationList);
    if (row < 0 || row == m_shown)
        return;
    if (m_modified) {
        m_modified = false;
        commitShown();
    }
    showCombination(row);
}

void EffectCombinationEditor::showCombination(int index)
{
    m_shown = index;
    const EffectCombination& combination = m_combinations[std::size_t(index)];
    m_name->setText(combination.name);
    m_stepList->clear();
    for (const CombinationStep& step : combination.steps) {
        const bool known = step.style >= 0 && step.style < int(m_styles.size());
        const QString name =
            known ? m_styles[std::size_t(step.style)].displayText : step.effectName;
        addStepRow(name);
    }
    selectStepRow(0);
}

// Every step row shows a type, a text step unless the user chooses another.
void EffectCombinationEditor::addStepRow(const QString& stepName)
{
    const int number = m_stepList->topLevelItemCount() + 1;
    new QTreeWidgetItem(m_stepList, {QString::number(number), stepName, m_captions.styleText});
}

void EffectCombinationEditor::commitShown()
{
    if (m_shown < 0 || m_shown >= int(m_combinations.size()))
        return;
    m_combinations[std::size_t(m_shown)].steps =
        CommittedSteps(stepNames(), m_captions.unselected, m_styles);
}

QStringList EffectCombinationEditor::stepNames() const
{
    QStringList names;
    for (int row = 0; row < m_stepList->topLevelItemCount(); ++row)
        names.append(m_stepList->ItemText(row, kNameColumn));
    return names;
}

void EffectCombinationEditor::renumberSteps()
{
    for (int row = 0; row < m_stepList->topLevelItemCount(); ++row)
        m_stepList->topLevelItem(row)->setText(kNumberColumn, CombinationRowNumber(row + 1));
}

void EffectCombinationEditor::selectStepRow(int row)
{
    if (QTreeWidgetItem* item = m_stepList->topLevelItem(row)) {
        m_stepList->setCurrentItem(item);
        m_stepList->scrollToItem(item);
    }
}

void EffectCombinationEditor::onStepChanged()
{
    const int row = currentSelectedRow(m_stepList);
    if (row < 0)
        return;
    const QString name = m_stepList->ItemText(row, kNameColumn);
    if (!IsUnchosenStep(name, m_captions.unselected))
        moveMovieTo(name);
}

const MovieStyle* EffectCombinationEditor::styleNamed(const QString& displayName) const
{
    const auto found = std::find_if(m_styles.begin(), m_styles.end(), [&](const MovieStyle& style) {
        return style.displayText == displayName;
    });
    return found == m_styles.end() ? nullptr : &*found;
}

void EffectCombinationEditor::moveMovieTo(const QString& stepName)
{
    if (const MovieStyle* style = styleNamed(stepName))
        m_movie->movie().GotoFrame(style->frame - 1);
}

// --- commands ---

void EffectCombinationEditor::ClearSteps()
{
    m_stepList->clear();
    m_modified = true;
}

void EffectCombinationEditor::NewCombination()
{
    QStringList names;
    for (int row = 0; row < m_combinationList->topLevelItemCount(); ++row)
        names.append(m_combinationList->ItemText(row, kNameColumn));
    const QString name = NewCombinationName(names, m_captions.untitled);
    const CombinationStep first = m_styles.empty() ? CombinationStep{m_captions.unselected, -1}
                                                   : CombinationStep{m_styles.front().name, 0};
    m_combinations.push_back({name, {first}});
    auto* item =
        new QTreeWidgetItem(m_combinationList, {CombinationRowNumber(int(names.size()) + 1), name});
    m_combinationList->setCurrentItem(item);
    m_combinationList->scrollToItem(item);
}

void EffectCombinationEditor::DeleteCombinations()
{
    m_refilling = true;
    for (int row : selectedRowsDescending(m_combinationList)) {
        if (row == m_shown) {
            m_shown = -1;
            m_modified = false;
            m_name->clear();
            m_stepList->clear();
        } else if (row < m_shown) {
            --m_shown;
        }
        m_combinations.erase(m_combinations.begin() + row);
        delete m_combinationList->takeTopLevelItem(row);
    }
    for (int row = 0; row < m_combinationList->topLevelItemCount(); ++row)
        m_combinationList->topLevelItem(row)->setText(kNumberColumn, CombinationRowNumber(row + 1));
    m_refilling = false;
    onCombinationSelection();
}

void EffectCombinationEditor::MoveStep(int direction)
{
    const int row = currentSelectedRow(m_stepList);
    QTreeWidgetItem* from = m_stepList->topLevelItem(row);
    QTreeWidgetItem* to = m_stepList->topLevelItem(row + direction);
    if (row < 0 || !from || !to)
        return;
    for (int column = kNameColumn; column < m_stepList->columnCount(); ++column) {
        const QString text = from->text(column);
        from->setText(column, to->text(column));
        to->setText(column, text);
    }
    m_stepList->setCurrentItem(to);
    m_modified = true;
}

void EffectCombinationEditor::AddStep()
{
    const QStringList names = stepNames();
    if (!MayAddStep(names, m_captions.unselected)) {
        const auto unchosen = std::find_if(names.begin(), names.end(), [this](const QString& name) {
            return IsUnchosenStep(name, m_captions.unselected);
        });
        m_stepList->scrollToItem(m_stepList->topLevelItem(int(unchosen - names.begin())));
        return;
    }
    addStepRow(offeredStepName());
    // The new step plays at once and is the row its effect is changed on.
    selectStepRow(int(names.size()));
    m_modified = true;
}

void EffectCombinationEditor::DeleteSteps()
{
    for (int row : selectedRowsDescending(m_stepList))
        delete m_stepList->takeTopLevelItem(row);
    renumberSteps();
    m_modified = true;
}

// --- preview ---

void EffectCombinationEditor::TogglePreview()
{
    if (m_previewRunning) {
        KillTimer(kPreviewTimer);
        m_previewRunning = false;
        m_previewButton->setText(m_captions.preview);
        setEditingEnabled(true);
        return;
    }
    m_previewRunning = true;
    m_previewButton->setText(m_captions.stop);
    setEditingEnabled(false);
    m_previewRow = nextPlayableRow(0);
    if (m_previewRow >= 0)
        moveMovieTo(m_stepList->ItemText(m_previewRow, kNameColumn));
    SetTimer(kPreviewTimer, kPreviewInterval_ms);
}

void EffectCombinationEditor::OnTimer(int id)
{
    if (id == kPreviewTimer)
        PreviewTick();
}

void EffectCombinationEditor::PreviewTick()
{
    if (!m_previewRunning || m_previewRow < 0)
        return;
    const MovieStyle* style = styleNamed(m_stepList->ItemText(m_previewRow, kNameColumn));
    if (!style || m_movie->movie().TCurrentFrame(style->name) <= kLastPreviewFrame)
        return;
    m_previewRow = nextPlayableRow(m_previewRow + 1);
    if (m_previewRow >= 0)
        moveMovieTo(m_stepList->ItemText(m_previewRow, kNameColumn));
}

// A step without a style has nothing to show: the preview passes over it.
int EffectCombinationEditor::nextPlayableRow(int from) const
{
    const int rows = m_stepList->topLevelItemCount();
    for (int passed = 0; passed < rows; ++passed) {
        const int row = (from + passed) % rows;
        if (styleNamed(m_stepList->ItemText(row, kNameColumn)))
            return row;
    }
    return -1;
}

void EffectCombinationEditor::setEditingEnabled(bool enabled)
{
    for (QWidget* control : m_editingControls)
        control->setEnabled(enabled);
}

// --- in-place editing ---

LRESULT EffectCombinationEditor::OnCellItems(WPARAM column, LPARAM items)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !(focus == m_stepList || m_stepList->isAncestorOf(focus)))
        return 0;
    auto& list = *reinterpret_cast<QStringList*>(items);
    if (column == kTypeColumn) {
        list = {m_captions.styleText, m_captions.image};
    } else if (column == kNameColumn) {
        for (const MovieStyle& style : m_styles)
            list.append(style.displayText);
    }
    return 0;
}

LRESULT EffectCombinationEditor::OnCellEdited(WPARAM controlId, LPARAM notice)
{
    const auto& edit = *reinterpret_cast<const CellEditNotice*>(notice);
    InPlaceEditList* list = controlId == kCombinationList ? m_combinationList : m_stepList;
    QTreeWidgetItem* item = list->topLevelItem(edit.row);
    if (!item || item->text(edit.column) == edit.text)
        return 0;
    item->setText(edit.column, edit.text);
    if (list == m_combinationList && edit.column == kNameColumn) {
        m_combinations[std::size_t(edit.row)].name = edit.text;
        if (edit.row == m_shown)
            m_name->setText(edit.text);
    }
    m_modified = true;
    // The preview follows the effect just chosen for the step.
    if (list == m_stepList && edit.column == kNameColumn)
        onStepChanged();
    return 0;
}

void EffectCombinationEditor::FinishEditing()
{
    if (m_previewRunning)
        TogglePreview();
    close();
}

void EffectCombinationEditor::done(int result)
{
    if (m_previewRunning)
        return;
    // An edit still open over a list counts: it ends before the steps are taken.
    m_combinationList->FinishInPlaceEdit();
    m_stepList->FinishInPlaceEdit();
    commitShown();
    sendMessage(m_owner, kSaveCombinationsMessage);
    QDialog::done(result);
}
