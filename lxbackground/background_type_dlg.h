#pragma once

// The background type editor (CDialogAddImages): collects one type's kind, name, speed and files
// and previews them (a movie frame by frame) on a timer of the user-interface thread. The library
// dialog runs it modally to add a type and to change one; the caller writes the result, this
// dialog writes no file. Its rules live in background_type_form.h.

#include "lxbackground/background_movie_player.h"
#include "lxbackground/background_picture.h"
#include "lxbackground/background_type_form.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class LanguageTexts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CDialogAddImages : public QDialog
{
public:
    // `swf`: the movie player is there, so the movie kind is offered and previewed. `texts` may
    // be null (captions stay their keys).
    CDialogAddImages(QWidget* parent, const LanguageTexts* texts, bool swf);

    // Before exec(): the type being changed.
    void prefill(const BackgroundTypePrefill& prefill);

    // Asks for the files to add (several when `several`); a test puts its own answer here.
    void setFileChooser(std::function<QStringList(bool several)> chooser);

    const BackgroundTypeForm& form() const { return m_form; }
    // Valid after exec() returned Accepted.
    const BackgroundTypeResult& result() const { return m_result; }
    bool isPreviewing() const { return m_timer.isActive(); }

    void addFiles();
    void removeFiles();
    void moveFile(int step);
    void togglePreview();
    void accept() override;
    void reject() override;

private:
    QString caption(const char* key) const;
    void buildControls();
    void applyCaptions();
    void showForm();
    void showKind();
    void readControls();
    void onKindChosen(int index);
    void onSelectionChanged();
    void loadPreviewMovie();
    void previewTick();
    void showPicture(const QImage& picture);
    void showRowPicture(int row);
    void showLoadedPicture(const QImage& picture);
    void enableForPreview();

    const LanguageTexts* m_texts;
    BackgroundTypeForm m_form;
    BackgroundTypeResult m_result;
    std::function<QStringList(bool)> m_chooseFiles;
    QTimer m_timer;
    BackgroundMoviePlayer m_movie;
    PreviewFrameCache m_frames;
    int m_packCounter = 0;
    int m_frameCounter = 0;
    bool m_showingForm = false;

    QTreeWidget* m_files = nullptr;
    QLabel* m_preview = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_name = nullptr;
    QSpinBox* m_speed = nullptr;
    QLabel* m_kindLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_speedLabel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
