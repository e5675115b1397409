#include "lxbackground/background_library_dlg.h"

#include "lxbackground/background_tile.h"
#include "lxbackground/background_tile_grid.h"
#include "lxbackground/background_type_dlg.h"
#include "plugin-api/language_texts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false);
    return made;
}

BackgroundTypeInput inputOf(const BackgroundTypeResult& result)
{
    return BackgroundTypeInput{result.name, result.kind, result.speed, result.paths};
}

// The type as the library holds it after `result` was written under `key`.
ListedBackgroundType listedOf(const QString& key, const BackgroundTypeResult& result)
{
    ListedBackgroundType type;
    type.key = key;
    type.kind = result.kind;
    type.speed = result.speed;
    type.name = result.name;
    for (const QString& path : result.paths) {
        if (!path.isEmpty())
            type.paths.append(path);
    }
    return type;
}

} // namespace

CDialogBackground::CDialogBackground(QWidget* parent, BackgroundLibraryBinding binding)
    : QDialog(parent)
    , m_binding(std::move(binding))
    , m_currentKey(m_binding.typeKey)
{
    m_runTypeEditor = [this](const BackgroundTypePrefill* type,
                             bool flash) -> std::optional<BackgroundTypeResult> {
        CDialogAddImages editor(this, m_binding.texts, flash);
        if (type != nullptr)
            editor.prefill(*type);
        if (editor.exec() != QDialog::Accepted)
            return std::nullopt;
        return editor.result();
    };
    m_reportFault = [this](const QString& text) {
        QMessageBox::warning(this, windowTitle(), text);
    };
    std::vector<ListedBackgroundType> types;
    // A library that does not load shows an empty grid.
    ListBackgroundTypes(m_binding.libraryPath, m_binding.programFolder, types);
    const bool opening = std::any_of(types.begin(), types.end(), [&](const auto& type) {
        return type.key == m_binding.typeKey;
    });
    if (opening)
        m_openingKey = m_binding.typeKey;
    buildControls();
    applyCaptions();
    showTiles(types);
}

CDialogBackground::~CDialogBackground()
{
    stopPreviews();
}

void CDialogBackground::setTypeEditorRunner(TypeEditorRunner runner)
{
    m_runTypeEditor = std::move(runner);
}

void CDialogBackground::setFaultReporter(std::function<void(const QString& text)> report)
{
    m_reportFault = std::move(report);
}

QString CDialogBackground::caption(const char* key) const
{
    const QString name = QLatin1String(key);
    return m_binding.texts ? m_binding.texts->GetText(name) : name;
}

void CDialogBackground::buildControls()
{
    m_pane = new QWidget;
    m_pane->setObjectName(QStringLiteral("tilePane"));
    m_pane->setAutoFillBackground(true);
    m_pane->setFixedWidth(2 * CDialogBackgroundItem::kSize.width() + kTileGap);
    m_scroll = new QScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_pane);
    m_scroll->setMinimumWidth(m_pane->width() + m_scroll->verticalScrollBar()->sizeHint().width() +
                              2 * m_scroll->frameWidth());
    m_scroll->setMinimumHeight(3 * (CDialogBackgroundItem::kSize.height() + kTileGap));

    m_ok = button(this, "ok");
    m_mode = button(this, "mode");
    m_custom = button(this, "custom");
    m_cancel = button(this, "cancel");
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_mode, &QPushButton::clicked, this, [this] { toggleEditMode(); });
    connect(m_custom, &QPushButton::clicked, this, [this] { addType(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* each : {m_ok, m_mode, m_custom, m_cancel})
        buttons->addWidget(each);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
}

void CDialogBackground::applyCaptions()
{
    setWindowTitle(caption("BackgroundLibraryTitle"));
    m_ok->setText(caption("OK"));
    m_cancel->setText(caption("Cancel"));
    m_custom->setText(caption("Custom"));
    m_mode->setText(caption(m_editMode ? "Save" : "Modify"));
    for (CDialogBackgroundItem* tile : m_tiles)
        tile->applyCaptions();
}

CDialogBackgroundItem* CDialogBackground::makeTile(const ListedBackgroundType& type)
{
    CDialogBackgroundItem::Actions actions{
        [this](CDialogBackgroundItem* tile) { choose(tile); },
        [this](CDialogBackgroundItem* tile) { modifyType(tile); },
        [this](CDialogBackgroundItem* tile) { removeType(tile); },
    };
    auto* tile = new CDialogBackgroundItem(m_pane, type, m_binding.texts, m_previewsStopped,
                                           m_binding.flash, std::move(actions));
    tile->setEditMode(m_editMode);
    m_tiles.push_back(tile);
    return tile;
}

void CDialogBackground::destroyTiles()
{
    stopPreviews();
    for (CDialogBackgroundItem* tile : m_tiles)
        delete tile;
    m_tiles.clear();
}

void CDialogBackground::showTiles(const std::vector<ListedBackgroundType>& types)
{
    destroyTiles();
    *m_previewsStopped = false;
    for (const ListedBackgroundType& type : types) {
        CDialogBackgroundItem* tile = makeTile(type);
        tile->setChecked(type.key.compare(m_currentKey, Qt::CaseInsensitive) == 0);
        tile->startPreview();
    }
    layOut();
}

void CDialogBackground::layOut()
{
    m_scroll->verticalScrollBar()->setValue(0);
    const QSize size = CDialogBackgroundItem::kSize;
    for (int i = 0; i < int(m_tiles.size()); ++i) {
        m_tiles[i]->move(tilePosition(i, size));
        m_tiles[i]->show();
    }
    m_pane->setFixedHeight(tileGridHeight(int(m_tiles.size()), size.height()));
}

void CDialogBackground::stopPreviews()
{
    *m_previewsStopped = true;
}

void CDialogBackground::reportFault(const BackgroundLibraryResult& result)
{
    const QString key = result.errorKey.isEmpty() ? QStringLiteral("Error") : result.errorKey;
    m_reportFault(m_binding.texts ? m_binding.texts->GetText(key) : key);
}

void CDialogBackground::choose(CDialogBackgroundItem* tile)
{
    const QString key = tile->type().key;
    for (CDialogBackgroundItem* other : m_tiles)
        other->setChecked(other == tile);
    const BackgroundLibraryResult selected = SelectBackgroundType(m_binding.libraryPath, key);
    if (!selected) {
        reportFault(selected);
        return;
    }
    m_currentKey = key;
    if (m_binding.typeChanged)
        m_binding.typeChanged(key);
}

void CDialogBackground::toggleEditMode()
{
    m_editMode = !m_editMode;
    for (QPushButton* each : {m_ok, m_cancel, m_custom})
        each->setEnabled(!m_editMode);
    m_mode->setText(caption(m_editMode ? "Save" : "Modify"));
    for (CDialogBackgroundItem* tile : m_tiles)
        tile->setEditMode(m_editMode);
    layOut();
}

void CDialogBackground::addType()
{
    const std::optional<BackgroundTypeResult> result = m_runTypeEditor(nullptr, m_binding.flash);
    if (!result || result->paths.isEmpty())
        return;
    QString key;
    const BackgroundLibraryResult added =
        AddBackgroundType(m_binding.libraryPath, inputOf(*result), &key);
    if (!added) {
        reportFault(added);
        return;
    }
    // A new tile animates only while previews have not been stopped since the last reload.
    makeTile(listedOf(key, *result))->startPreview();
    layOut();
}

void CDialogBackground::modifyType(CDialogBackgroundItem* tile)
{
    const ListedBackgroundType& type = tile->type();
    const BackgroundTypePrefill prefill{type.paths, type.kind, type.name, type.speed};
    const std::optional<BackgroundTypeResult> result = m_runTypeEditor(&prefill, m_binding.flash);
    if (!result)
        return;
    const BackgroundLibraryResult changed =
        ChangeBackgroundType(m_binding.libraryPath, type.key, inputOf(*result));
    // A multi-frame picture or movie without a file is refused and written nowhere: the tile
    // stays as it was and the user is told why.
    if (!changed) {
        reportFault(changed);
        return;
    }
    tile->setType(listedOf(type.key, *result));
    tile->startPreview();
}

void CDialogBackground::removeType(CDialogBackgroundItem* tile)
{
    const BackgroundLibraryResult removed =
        RemoveBackgroundType(m_binding.libraryPath, tile->type().key);
    if (!removed) {
        reportFault(removed);
        return;
    }
    // By identity: the grid index of any tile changes with each removal.
    m_tiles.erase(std::find(m_tiles.begin(), m_tiles.end(), tile));
    // Closing a tile stands every preview still until the next reload.
    stopPreviews();
    tile->deleteLater();
    tile->hide();
    layOut();
}

void CDialogBackground::accept()
{
    stopPreviews();
    QDialog::accept();
}

void CDialogBackground::reject()
{
    stopPreviews();
    if (!m_openingKey.isEmpty() && m_openingKey != m_currentKey) {
        const BackgroundLibraryResult selected =
            SelectBackgroundType(m_binding.libraryPath, m_openingKey);
        if (!selected)
            reportFault(selected);
        m_currentKey = m_openingKey;
        if (m_binding.typeChanged)
            m_binding.typeChanged(m_openingKey);
    }
    QDialog::reject();
}
