#pragma once

// The background library dialog (CDialogBackground): every type of an item's library as a tile
// in a scrolling two-column grid. Choosing a tile writes the library's `Select` at once and hands
// the key to the item; Cancel chooses the opening type again. In edit mode the tiles change or
// remove their types, and "Custom" adds one through the type editor.

#include "lxbackground/background_type_form.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDialogBackgroundItem;
class LanguageTexts;
class QPushButton;
class QScrollArea;

// What the dialog is opened on and how it tells the item about a choice.
struct BackgroundLibraryBinding
{
    QString libraryPath;
    QString typeKey;       // the item's type when the dialog opens
    QString programFolder; // what ".\" paths of the library stand for
    const LanguageTexts* texts = nullptr;
    bool flash = false; // the movie player is there: the movie kind is offered, movie tiles play
    // The item takes this key (a choice, or Cancel's restore): the caller stores it, reloads the
    // background and redraws.
    std::function<void(const QString& key)> typeChanged;
};

class CDialogBackground : public QDialog
{
public:
    // Runs the type editor: on a type to change, or null for a new one; nullopt when cancelled.
    using TypeEditorRunner = std::function<std::optional<BackgroundTypeResult>(
        const BackgroundTypePrefill* type, bool flash)>;

    CDialogBackground(QWidget* parent, BackgroundLibraryBinding binding);
    ~CDialogBackground() override;

    // A test answers the type editor and the fault messages here.
    void setTypeEditorRunner(TypeEditorRunner runner);
    void setFaultReporter(std::function<void(const QString& text)> report);

    // The tiles in grid order.
    const std::vector<CDialogBackgroundItem*>& tiles() const { return m_tiles; }
    bool isEditMode() const { return m_editMode; }
    bool previewsStopped() const { return *m_previewsStopped; }
    // The key the item holds now.
    const QString& currentKey() const { return m_currentKey; }

    void choose(CDialogBackgroundItem* tile);
    void toggleEditMode();
    void addType();
    void modifyType(CDialogBackgroundItem* tile);
    void removeType(CDialogBackgroundItem* tile);
    void applyCaptions();
    void accept() override;
    void reject() override;

private:
    QString caption(const char* key) const;
    void buildControls();
    // One tile per listed type, each previewing.
    void showTiles(const std::vector<ListedBackgroundType>& types);
    CDialogBackgroundItem* makeTile(const ListedBackgroundType& type);
    void destroyTiles();
    void layOut();
    void reportFault(const BackgroundLibraryResult& result);
    void stopPreviews();

    BackgroundLibraryBinding m_binding;
    QString m_openingKey; // empty when the item's type is not in the library
    QString m_currentKey;
    bool m_editMode = false;
    std::shared_ptr<bool> m_previewsStopped = std::make_shared<bool>(false);
    std::vector<CDialogBackgroundItem*> m_tiles;
    TypeEditorRunner m_runTypeEditor;
    std::function<void(const QString&)> m_reportFault;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_pane = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_mode = nullptr;
    QPushButton* m_custom = nullptr;
    QPushButton* m_cancel = nullptr;
};
