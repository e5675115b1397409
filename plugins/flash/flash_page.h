#pragma once

// FlashPage: the Flash area's page in the program's property pane. It picks the movie, the
// area's rectangle and border, the colour thresholds, the frame rate, the captured share of the
// movie or a recording time, and writes them into the bound FlashItemParams as they are chosen
// (the rules are flash_form.h); it tells its notify window (the canvas) of every change.
//
// The records (params, display, context) belong to the program and are bound with LoadItem. The
// page owns the movies it has opened (movieCache()), which the capture may read from as well, and
// the window its play button opens. Each control's object name is its control number ("7002" the
// open button), so that a test finds it.

#include "plugin-api/item/item_params_flash.h"
#include "plugins/common/item_page_prompts.h"
#include "plugins/flash/flash_form.h"
#include "plugins/item_frame/editor/item_editor_page.h"

#include <QString>

#include <array>
#include <memory>

class MenuButtonFrame;
class LanguageTexts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class FlashPage : public item_frame::ItemEditorPage<FlashItemParams>, public ItemPagePrompts
{
public:
    FlashPage(QWidget* parent, QWidget* notify);

    // Binds the records and shows the area; a null record leaves the page unbound.
    void LoadItem(FlashItemParams* params, RegionDisplayInfo* display, RegionContext* context,
                  int show);
    // Writes the rectangle, the path, the thresholds, the lists and the border into the bound
    // block; returns 0.
    int StoreItem();

    RegionDisplayInfo* boundDisplay() const { return m_display; }
    RegionContext* boundContext() const { return m_context; }
    QWidget* notifyWindow() const { return m_notify; }
    // The movies the page has opened, by path.
    flash::MovieCache& movieCache() { return m_movies; }
    QString currentPath() const { return m_currentPath; }

    // What the "AddFile" button does once the file dialog gave `path`.
    void OpenMovieFile(const QString& path);

private:
    bool boundComplete() const;
    void createControls();
    QGroupBox* createRectangleGroup();
    QGroupBox* createMovieGroup();
    QGroupBox* createCaptureGroup();
    void connectControls();
    void applyTexts();
    void FillControls();
    void showCaptureChoices();
    void showMovieNote();
    void RefreshFramesWarning();

    void OnAddFile();
    void OnPlay();
    // Tells the user why the movie at `path` was not read: a file that is none to read, or the
    // reader's reason.
    void tellUnreadable(const QString& path, swf::SwfError error, FileReadFault readFault);
    // The fields' rectangle, checked, into the bound block; the fields then show what it keeps.
    void takeTypedRect();
    // The block's rectangle in the fields, and to the border window.
    void showRectangle();
    void OnRectangleEdited();
    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnBorderChecked(bool on) override;
    void OnBorderButton() override;
    void OnThresholdMoved(int channel, int value);
    void OnSpeedChosen(int entry);
    void OnFrameShareChosen(int entry);
    void OnRecordChecked(bool on);
    void OnSecondsChosen(int entry);
    LRESULT OnRectChanged(WPARAM, LPARAM) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);

    int m_show = 0;

    QString m_currentPath;
    flash::MovieCache m_movies;
    // The movie the play button shows, in a window of its own; kept until the next play.
    std::unique_ptr<QWidget> m_playWindow;

    QGroupBox* m_movieGroup = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_addFile = nullptr;
    QPushButton* m_play = nullptr;
    QLabel* m_movieNote = nullptr;
    QGroupBox* m_captureGroup = nullptr;
    std::array<QLabel*, 3> m_thresholdLabels = {};
    std::array<QSlider*, 3> m_thresholds = {};
    QLabel* m_speedLabel = nullptr;
    QComboBox* m_speed = nullptr;
    QLabel* m_frameShareLabel = nullptr;
    QComboBox* m_frameShare = nullptr;
    QLabel* m_framesWarning = nullptr;
    QCheckBox* m_record = nullptr;
    QComboBox* m_seconds = nullptr;
    QLabel* m_secondsLabel = nullptr;
    QLabel* m_recordTips = nullptr;
};
