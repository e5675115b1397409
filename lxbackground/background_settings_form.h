#pragma once

// What the image background settings of a text area hold apart from their dialog: the five bytes
// the controller receives behind the area's text, and the type the image index stands for.

#include "lxbackground/background_library_file.h"
#include "plugin-api/item/item_params_common.h"

#include <vector>

struct BackgroundSettingsForm
{
    int effect = 0;
    int image = 0; // the chosen type's place among the library's listed types
    int colour = 0;
    int speed = 0;
    int count = 0;
};

constexpr int kMaximumBackgroundByte = 255;

BackgroundSettingsForm settingsFormOf(const ItemBackground& background);
// Writes the five bytes; `useBG` stays as it is.
void storeSettingsForm(const BackgroundSettingsForm& form, ItemBackground& background);

// The place of `key` among `types`; -1 when it is not there.
int backgroundTypeIndex(const std::vector<ListedBackgroundType>& types, const QString& key);
// The picture count a type brings: the files of a pack, else one; at most one byte.
int backgroundPictureCount(const ListedBackgroundType& type);
