#pragma once

// The analog clock's background picture: a page file that the editor library edits and renders,
// stored as the item's background pixels (Back_Text_Dial, in buffers of that library, which the
// program frees through the plug-in's entry 8). The page file always lies in the per-user
// hypertext folder, whatever path the item names (analog_clock::PageFilePath).
//
// The frames of the last render are the library's until its next render; this object lets them
// go when it ends.

#include "plugin-api/item/item_params_clock.h"
#include "plugin-api/libraries/editor_library.h"
#include "plugin-api/region_records.h"

#include <QString>

namespace item_frame {
class EditorLibraryBinding;
}

class DialBackgroundPage
{
public:
    explicit DialBackgroundPage(item_frame::EditorLibraryBinding& library);
    ~DialBackgroundPage();
    DialBackgroundPage(const DialBackgroundPage&) = delete;
    DialBackgroundPage& operator=(const DialBackgroundPage&) = delete;

    // The language the page editor is labelled in.
    void setLanguageName(const QString& name) { m_languageName = name; }

    // Lets the user edit the item's page (a new page with a fresh name when the item names none)
    // and makes the picture from it.
    void edit(DialItemParams& params, const RegionDisplayInfo& display);
    // Makes the picture again from the item's page, after the content's size changed; nothing
    // without a page. A page that renders nothing leaves the picture as it was.
    void refresh(DialItemParams& params, const RegionDisplayInfo& display);

private:
    void render(DialItemParams& params, const RegionDisplayInfo& display, int mode);
    void replacePixels(DialItemParams& params, const QByteArray& pixels);

    item_frame::EditorLibraryBinding& m_library;
    EditorFrameCache m_frames;
    QString m_languageName;
};
