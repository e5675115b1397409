#pragma once

// Names of the tag kinds a movie may hold, and which of them leave something out of the
// pictures (scripts, buttons, text, sound, video, ...): a movie with one of those is only partly
// supported. Tags that only describe the file (attributes, metadata, protection) are not.

#include <QString>

#include <cstdint>

namespace swf {

// The kind's name, or "Tag<code>" for a code without one.
QString tagKindName(uint16_t code);
// True when the kind is read and drawn, or carries nothing to draw.
bool isTagKindHandled(uint16_t code);

} // namespace swf
