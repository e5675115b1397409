#pragma once

// A Smart parameter file (".ss") and the Smart file of a USB disk made of it. The file is the
// letters "LX", a 32-bit little-endian count N of name bytes, the name (UTF-16), the payload,
// and a closing byte 0xAA; it is longer than 30 bytes. The payload runs from byte 6 + N up to,
// not including, the closing byte. A controller reads "smart.ss" from a USB disk as the payload
// followed by "LX".
//
// The payload carries the module's Smart settings at fixed places: bytes 0 to 4 the scan clock,
// colour code, data polarity, OE polarity and 138-decoder flag, one byte each, and bytes 18 to 21
// the blanking value, least significant byte first. A payload too short to hold them cannot be
// patched.
//
// Pure byte work: reading the file is the caller's.

#include <QByteArray>

#include <cstdint>
#include <optional>

// The Smart settings the program writes into a payload.
struct SmartPatch
{
    std::uint8_t scanClock = 0;
    std::uint8_t colourCode = 0;
    std::uint8_t dataPolarity = 0;
    std::uint8_t oePolarity = 0;
    std::uint8_t decoder138 = 0;
    std::int32_t blanking = 0;
};

// Bytes a payload needs to take a patch: up to the last byte of the blanking value.
constexpr qsizetype kSmartPatchedLength = 22;

// The payload of `file`; nullopt when it is no Smart parameter file: 30 bytes or fewer, no "LX",
// no closing 0xAA, or a name count N that leaves no room for the layout (6 + N + 1 beyond the
// file, also when that sum does not fit 32 bits).
std::optional<QByteArray> SmartParamPayload(const QByteArray& file);

// `payload` with `patch` written in; nullopt for a payload shorter than kSmartPatchedLength.
std::optional<QByteArray> PatchSmartPayload(QByteArray payload, const SmartPatch& patch);

// The bytes of "smart.ss" for `payload`: the payload followed by "LX".
QByteArray SmartDiskFile(const QByteArray& payload);
