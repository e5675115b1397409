#include "swf/reading/tag_kinds.h"

#include <algorithm>
#include <iterator>

namespace swf {

namespace {

struct TagKind
{
    uint16_t code;
    const char* name;
    bool handled;
};

// Sorted by code.
constexpr TagKind Kinds[] = {
    {0, "End", true},
    {1, "ShowFrame", true},
    {2, "DefineShape", true},
    {4, "PlaceObject", true},
    {5, "RemoveObject", true},
    {6, "DefineBits", true},
    {7, "DefineButton", false},
    {8, "JPEGTables", true},
    {9, "SetBackgroundColor", true},
    {10, "DefineFont", false},
    {11, "DefineText", false},
    {12, "DoAction", false},
    {13, "DefineFontInfo", false},
    {14, "DefineSound", false},
    {15, "StartSound", false},
    {17, "DefineButtonSound", false},
    {18, "SoundStreamHead", false},
    {19, "SoundStreamBlock", false},
    {20, "DefineBitsLossless", true},
    {21, "DefineBitsJPEG2", true},
    {22, "DefineShape2", true},
    {23, "DefineButtonCxform", false},
    {24, "Protect", true},
    {26, "PlaceObject2", true},
    {28, "RemoveObject2", true},
    {32, "DefineShape3", true},
    {33, "DefineText2", false},
    {34, "DefineButton2", false},
    {35, "DefineBitsJPEG3", true},
    {36, "DefineBitsLossless2", true},
    {37, "DefineEditText", false},
    {39, "DefineSprite", true},
    {41, "ProductInfo", true},
    {43, "FrameLabel", true},
    {45, "SoundStreamHead2", false},
    {46, "DefineMorphShape", false},
    {48, "DefineFont2", false},
    {56, "ExportAssets", false},
    {57, "ImportAssets", false},
    {58, "EnableDebugger", true},
    {59, "DoInitAction", false},
    {60, "DefineVideoStream", false},
    {61, "VideoFrame", false},
    {62, "DefineFontInfo2", false},
    {63, "DebugID", true},
    {64, "EnableDebugger2", true},
    {65, "ScriptLimits", true},
    {66, "SetTabIndex", false},
    {69, "FileAttributes", true},
    {70, "PlaceObject3", true},
    {71, "ImportAssets2", false},
    {72, "DoABCDefine", false},
    {73, "DefineFontAlignZones", false},
    {74, "CSMTextSettings", false},
    {75, "DefineFont3", false},
    {76, "SymbolClass", false},
    {77, "Metadata", true},
    {78, "DefineScalingGrid", false},
    {82, "DoABC", false},
    {83, "DefineShape4", true},
    {84, "DefineMorphShape2", false},
    {86, "DefineSceneAndFrameLabelData", true},
    {87, "DefineBinaryData", false},
    {88, "DefineFontName", false},
    {89, "StartSound2", false},
    {90, "DefineBitsJPEG4", true},
    {91, "DefineFont4", false},
};

const TagKind* find(uint16_t code)
{
    const auto* found =
        std::lower_bound(std::begin(Kinds), std::end(Kinds), code,
                         [](const TagKind& kind, uint16_t c) { return kind.code < c; });
    return found != std::end(Kinds) && found->code == code ? found : nullptr;
}

} // namespace

QString tagKindName(uint16_t code)
{
    const TagKind* kind = find(code);
    return kind ? QString::fromLatin1(kind->name) : QStringLiteral("Tag%1").arg(code);
}

bool isTagKindHandled(uint16_t code)
{
    const TagKind* kind = find(code);
    return kind && kind->handled;
}

} // namespace swf
