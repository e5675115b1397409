#pragma once

// The area rectangle on an item editor's page: x, y, width and height beside their captions in a
// grid of their own group, each field held to the range the store keeps it in (a value past it
// would be reset by the next load). The editor decides what a typed value does; this piece only
// builds, labels, fills and wires the fields, the same on every page that uses it.
//
// Applied as typed (the usual way), a position is handed on as it is typed and again when its field
// is left; a size only when its field is left, and Return in a size field (after that) asks for the
// area to be redrawn. Applied on leave, every value is handed on only when its field is left.

#include <QString>

#include <array>
#include <functional>
#include <optional>

class LanguageTexts;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class RangedNumberEdit;
struct ItemRect;

class ItemRectangleFields
{
public:
    struct Handlers
    {
        std::function<void(QLineEdit* edit, bool horizontal)> positionEdited;
        std::function<void(QLineEdit* edit, bool horizontal)> sizeCommitted;
        std::function<void()> sizeConfirmed;
    };

    enum class Arrangement {
        TwoByTwo,  // two fields a row, rows 0 and 1 of grid()
        OneColumn, // one field a row, its caption ending in a colon, rows 0 to 3 of grid()
    };
    enum class Apply { AsTyped, OnLeave };

    struct Options
    {
        Arrangement arrangement = Arrangement::TwoByTwo;
        Apply apply = Apply::AsTyped;
        // Characters a field takes; none leaves the field's own limit.
        std::optional<int> maxLength = 5;
    };

    // Builds the group under `parent`; the fields get the object names `names` (x, y, width,
    // height), by which tests and the page's messages find them. A page may add its own rows
    // under the fields' rows.
    QGroupBox* create(QWidget* parent, const std::array<QString, 4>& names,
                      const Handlers& handlers, const Options& options);
    QGroupBox* create(QWidget* parent, const std::array<QString, 4>& names,
                      const Handlers& handlers);

    QGroupBox* group() const { return m_group; }
    QGridLayout* grid() const { return m_grid; }
    RangedNumberEdit* pointX() const { return m_edits[0]; }
    RangedNumberEdit* pointY() const { return m_edits[1]; }
    RangedNumberEdit* areaW() const { return m_edits[2]; }
    RangedNumberEdit* areaH() const { return m_edits[3]; }

    // The group's title and the captions in `texts`.
    void applyTexts(const LanguageTexts& texts);
    // The out-of-range notices are looked up in `texts` (null: by their keys).
    void setLanguageTexts(const LanguageTexts* texts);
    void show(const ItemRect& rect);
    // A screen of fixed layout keeps its areas where they are.
    void setEditable(bool editable);

private:
    void connectAsTyped(QWidget* parent, const Handlers& handlers);
    void connectOnLeave(QWidget* parent, const Handlers& handlers);

    Arrangement m_arrangement = Arrangement::TwoByTwo;
    QGroupBox* m_group = nullptr;
    QGridLayout* m_grid = nullptr;
    std::array<QLabel*, 4> m_labels = {};
    std::array<RangedNumberEdit*, 4> m_edits = {};
};
