#pragma once

// The page list of a hypertext area as the hypertext plug-in edits it in the program's block: the
// kind of a page file, where page files lie and how new ones are named, and adding, removing and
// moving pages. The block holds at most kHyperTextPageCount pages; an add beyond them is refused
// with a language key, so the block is never overrun. No widgets: the editor window calls these
// and shows what they return.

#include "plugin-api/item/item_params_hypertext.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace hypertext {

// Page kinds as the block stores them in HyperTextPage::Type.
constexpr std::int32_t kRichTextPage = -1;
constexpr std::int32_t kSinglePicture = 0;
constexpr std::int32_t kMultiFramePicture = 1;

// The kind of a page file by the extension after its last dot, in any case: "hf" a rich-text
// page; "jpg", "jpeg", "png", "bmp" a single picture; "gif", "tif" a picture with frames. None for
// any other name: such a page is not rendered.
std::optional<std::int32_t> PageKindOf(const QString& path);

// The file a page name stands for: a name without a folder lies in the hypertext folder.
QString PageFilePath(const QString& name);

// The first "<hypertext folder>/hypertext<N>.hf", N from 1, that is neither on disk nor one of
// `listed` (the page list's entries, compared exactly). Empty without a hypertext folder.
QString NextPageFileName(const QStringList& listed);

// Writes the next page file (NextPageFileName) as an empty rich-text page, so that a new page is
// never listed without its file; its path. Empty without a hypertext folder or when the file
// cannot be written (kPageNotCreatedKey tells the user so, with the folder).
QString CreateNextPageFile(const QStringList& listed);
inline constexpr char16_t kPageNotCreatedKey[] = u"HypertextPageNotCreated";

// The page names of the block's pages in use, in order.
QStringList PageNames(const HyperTextItemParams& params);

// What the page list shows of page `name`: its file name, after the last '/' or '\\' (a project
// written on Windows keeps backslashes), so that pages in one folder can be told apart.
QString PageListText(const QString& name);

// A new page with the defaults: display 0 at 30 ms, clear 201 at 20 ms, dwell 3 s, one frame shown
// from the first; no picture.
HyperTextPage NewPage(const QString& path, std::int32_t kind);

// Why an add was refused: the language key of the message the editor shows.
inline constexpr char16_t kPageLimitKey[] = u"HypertextPageLimit";

// Whether the block has room for another page.
bool HasRoomForPage(const HyperTextItemParams& params);

// Appends a page named `path`, its kind from its extension (a rich-text page when the extension is
// not one of a page), and makes it the current page. Refused with kPageLimitKey when the block
// already holds kHyperTextPageCount pages; the block is then unchanged.
std::optional<QString> AppendPage(HyperTextItemParams& params, const QString& path);

// Removes page `index` and frees its pictures (delete[]); later pages move up, the freed last
// record becomes a default page with an empty name and kind 0. The page before becomes current (0
// at least). False for an index outside the pages in use. The file stays on disk. A count beyond
// the block's pages is taken as the block's pages, whoever wrote it.
bool RemovePage(HyperTextItemParams& params, int index);

// Exchanges pages `a` and `b` whole (pictures included) and makes `b` current. False unless both
// are pages in use.
bool SwapPages(HyperTextItemParams& params, int a, int b);

// Frees the frames `page` keeps for its preview (delete[]).
void FreePagePictures(HyperTextPage& page);

} // namespace hypertext
