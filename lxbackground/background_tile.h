#pragma once

// One type of the background library as a tile of the library dialog (CDialogBackgroundItem):
// an animated preview, the radio button that chooses the type and, in edit mode, the Modify and
// Remove buttons. The preview runs on a timer of the user-interface thread, reading each picture
// once each time it starts; it stands still while the dialog's shared stop flag is set. A movie
// plays only in a tile made with the movie player (the dialog's Flash flag).

#include "lxbackground/background_library_file.h"
#include "lxbackground/background_movie_player.h"
#include "lxbackground/background_picture.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class LanguageTexts;
class QLabel;
class QPushButton;
class QRadioButton;

class CDialogBackgroundItem : public QWidget
{
public:
    static constexpr QSize kSize{232, 64};

    struct Actions
    {
        std::function<void(CDialogBackgroundItem*)> chosen;
        std::function<void(CDialogBackgroundItem*)> modify;
        std::function<void(CDialogBackgroundItem*)> remove;
    };

    CDialogBackgroundItem(QWidget* parent, const ListedBackgroundType& type,
                          const LanguageTexts* texts, std::shared_ptr<bool> previewsStopped,
                          bool moviePlayer, Actions actions);

    const ListedBackgroundType& type() const { return m_type; }
    void setType(const ListedBackgroundType& type);
    bool isChecked() const;
    void setChecked(bool checked);
    void setEditMode(bool edit);
    void applyCaptions();

    // Starts (or starts again, with the current type) the preview, unless previews stand still.
    void startPreview();
    bool isPreviewing() const { return m_timer.isActive(); }
    // The picture the preview shows now.
    QImage previewPicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString caption(const char* key) const;
    bool startAnimation();
    void previewTick();
    void showPicture(const QImage& picture);

    ListedBackgroundType m_type;
    const LanguageTexts* m_texts;
    std::shared_ptr<bool> m_previewsStopped;
    bool m_moviePlayer;
    Actions m_actions;
    QTimer m_timer;
    BackgroundMoviePlayer m_movie;
    PreviewFrameCache m_frames;
    int m_frameCounter = 0; // the pack's next path or the multi-frame picture's next frame
    int m_frameCount = 0;
    QImage m_picture;

    QLabel* m_preview = nullptr;
    QRadioButton* m_radio = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_remove = nullptr;
};
