#pragma once

// CCustomBorderDialog: the modal window in which the user paints a custom border pattern cell by
// cell on a grid of LEDs, up to 64 cells along the border and 12 across it. It edits the custom
// pattern bytes of a program (the program parameter panel) or of an area (the border plug-in's
// settings window); RunCustomBorderEditor is the one way both open it.
//
// The window borrows the owner's byte array for its life: it reads the pattern at construction
// and rewrites the array on OK only, where it also makes the pattern's picture (patternBitmap),
// which it owns. Cancel (Escape, closing the window) leaves both as they were. Bytes that hold no
// pattern open as a blank grid of 32 x 4. The pattern and its geometry are a CustomBorderGrid
// (custom_border_grid.h); the window draws it and hands it the user's clicks.

#include "controls/borders/custom_border_grid.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QRgb>

#include <optional>

class LanguageTexts;
class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

class CCustomBorderDialog : public QDialog
{
public:
    // Without `texts` every text shows its language key.
    CCustomBorderDialog(QByteArray& borderBytes, const LanguageTexts* texts,
                        QWidget* parent = nullptr);

    const CustomBorderGrid& grid() const { return m_grid; }
    QRgb currentColour() const { return m_currentColour; }
    // The pattern as a width x height picture of 24 bits a pixel once OK was clicked; null before.
    const QImage& patternBitmap() const { return m_patternBitmap; }

    // OK: the owner's bytes take the pattern.
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createControls();
    void applyTexts(const LanguageTexts& texts);
    void fitToGrid();
    void paintCellAt(QPoint point);
    void OnWidthSpin(int value);
    void OnHeightSpin(int value);

    QByteArray& m_borderBytes;
    CustomBorderGrid m_grid;
    QRgb m_currentColour;
    bool m_painting = false;
    QImage m_patternBitmap;

    QWidget* m_strip = nullptr;
    QLabel* m_widthLabel = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QLabel* m_heightLabel = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QButtonGroup* m_colours = nullptr;
    QPushButton* m_okButton = nullptr;
};

// Runs the custom border editor modally on a copy of `current`; the new bytes after OK, nothing
// after Cancel. It is the CustomBorderEditor (border_choosers.h) of both border choosers.
std::optional<QByteArray> RunCustomBorderEditor(QWidget* parent, const QByteArray& current,
                                                const LanguageTexts* texts);
