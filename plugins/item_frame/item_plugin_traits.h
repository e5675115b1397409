#pragma once

// What sets the five clock-type plug-ins apart in the entries they share. Each plug-in declares
// one constexpr record and hands it to ItemFrame (item_frame.h); everything the record does not
// name is the same for all five.

#include <cstdint>

namespace item_frame {

// The byte count that RenderPreview reports for the dot buffer it returns.
enum class PreviewLengthRule : std::uint8_t {
    WholeBuffer,   // the buffer's size, 16 x d x d x w x h
    QuarterBuffer, // 4 x d x d x w x h of the same buffer (the digital clock)
    PaddedRows,    // a buffer of exactly the padded rows, and their size (the calendar)
};

// How a full-colour LED dot of the preview is coloured.
enum class FullColourDotRule : std::uint8_t {
    UnlitChannels68, // each channel 255 when lit, else 68
    LitChannelsOnly, // lit channels 255 and the others 0; a dot with nothing lit 68, 68, 68
};

// Which screens get the colour index exchange when the RGB-order flag is set.
enum class ColorMapScope : std::uint8_t {
    FullColour,      // only full-colour screens
    NotSingleColour, // two-colour screens too (the count item)
};

struct ItemPluginTraits
{
    // The plug-in's item type (3 digital clock, 4 analog clock, 5 count, 6 temperature,
    // 10 calendar).
    int itemType = 0;
    // What StartFrameThread answers: no clock-type item plays frames.
    int frameThreadResult = 1;
    // BuildFrameData clears the length word beside the data word.
    bool clearsFrameLength = false;
    // Buffers of kind 1 come from the embedded editor library.
    bool editorLibraryBuffers = false;
    // BuildSendData keeps its last argument in the send record.
    bool keepsSendTag = true;
    PreviewLengthRule previewLength = PreviewLengthRule::WholeBuffer;
    FullColourDotRule fullColourDot = FullColourDotRule::UnlitChannels68;
    // An area no larger than twice its border still previews, one LED wide or high (the digital
    // clock), instead of giving no preview.
    bool previewsEmptyArea = false;
    // The preview planes start at the area's content (x + border) rather than at its x.
    bool previewLeftAtContent = false;
    // Send-data planes of a full-colour screen with the RGB-order flag exchange green and blue
    // (the count and temperature items).
    bool exchangesSendPlanes = false;
    ColorMapScope colorMapScope = ColorMapScope::FullColour;
    // The level at which a colour channel lights its plane; 0 takes the screen's text threshold.
    int planeThreshold = 0;
};

// The five clock-type plug-ins.
inline constexpr ItemPluginTraits kTimerTraits{
    .itemType = 3, .previewLength = PreviewLengthRule::QuarterBuffer, .previewsEmptyArea = true};
inline constexpr ItemPluginTraits kDialTraits{.itemType = 4, .editorLibraryBuffers = true};
inline constexpr ItemPluginTraits kTimingTraits{.itemType = 5,
                                                .editorLibraryBuffers = true,
                                                .exchangesSendPlanes = true,
                                                .colorMapScope = ColorMapScope::NotSingleColour};
inline constexpr ItemPluginTraits kTempTraits{.itemType = 6,
                                              .clearsFrameLength = true,
                                              .editorLibraryBuffers = true,
                                              .exchangesSendPlanes = true,
                                              .planeThreshold = 30};
// The calendar packs only its preview, at 128.
inline constexpr ItemPluginTraits kCalendarTraits{.itemType = 10,
                                                  .frameThreadResult = 0,
                                                  .clearsFrameLength = true,
                                                  .keepsSendTag = false,
                                                  .previewLength = PreviewLengthRule::PaddedRows,
                                                  .fullColourDot =
                                                      FullColourDotRule::LitChannelsOnly,
                                                  .previewLeftAtContent = true,
                                                  .planeThreshold = 128};

} // namespace item_frame
