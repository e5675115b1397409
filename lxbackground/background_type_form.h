#pragma once

// What the background type editor does apart from its widgets: the kind, name, speed and file
// list its controls hold, and the rules by which adding, removing, moving files, changing the
// kind, previewing and OK change them. The dialog (background_type_dlg.h) only shows the form.

#include "lxbackground/background_library_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An existing type handed to the editor to be changed; an empty name or a speed outside 1..999
// keeps the editor's default.
struct BackgroundTypePrefill
{
    QStringList paths;
    int kind = kBackgroundPack;
    QString name;
    int speed = 0;
};

// What the caller reads after OK.
struct BackgroundTypeResult
{
    int kind = kBackgroundPack;
    QString name;
    int speed = 1;
    QStringList paths;
};

// The editor's controls as they stand.
struct BackgroundTypeForm
{
    BackgroundTypeResult prefilled; // the result when OK finds no file

    bool swfOffered = false;
    int kind = kBackgroundPack;
    QString name;
    int speed = 1;
    QStringList paths;    // the file list from top to bottom
    QList<int> selection; // selected rows, ascending
};

constexpr int kMinimumBackgroundSpeed = 1;
constexpr int kMaximumBackgroundSpeed = 999;

// The form a new or changed type opens with; `untitled` is the name a new type starts with.
BackgroundTypeForm openTypeForm(const BackgroundTypePrefill& prefill, bool swfOffered,
                                const QString& untitled);

// The kinds the kind list offers, in its order.
QList<int> offeredKinds(const BackgroundTypeForm& form);

// The number in a row's first column: the row index, two characters wide.
QString rowNumberText(int row);

// Only a picture pack holds more than one file.
bool addFilesEnabled(const BackgroundTypeForm& form);

// Appends the chosen files, each selected, and deselects the rows before them.
void appendFiles(BackgroundTypeForm& form, const QStringList& files);

// Deletes the selected rows and selects the row where the last one was (or the last row); the
// selection is empty when no row remains.
void removeSelectedFiles(BackgroundTypeForm& form);

// Swaps the first selected row's path with its neighbour above (-1) or below (+1); the selection
// moves with the path.
void moveSelectedFile(BackgroundTypeForm& form, int step);

// The kind the list shows after the user chose `kind`: a list of several files stays a pack.
void changeKind(BackgroundTypeForm& form, int kind);

// The preview's timer period: half the speed, never below the shortest period a timer has.
int previewPeriodMs(int speed);

// The row a pack preview shows next, advancing `counter`.
int nextPackRow(int& counter, int rows);

// The frame a multi-frame preview shows next, advancing `counter`; nullopt for one frame or none.
std::optional<int> nextMultiFrame(int& counter, int frames);

// OK: the dialog closes with the form's result, or with the prefilled kind, name and speed and
// no paths when the list is empty; it stays open with the refusal text when the name is empty.
struct TypeFormAcceptance
{
    bool closes = false;
    BackgroundTypeResult result;
    QString refusal; // shown as it stands, not a language key
};

TypeFormAcceptance acceptTypeForm(const BackgroundTypeForm& form);
