#pragma once

// The live commands of the Smart wizard and the tracing-point dialog: 7-byte orders the Smart
// controller carries out at once (switch a test mode, try a polarity, light one LED), sent in
// batches, and the clock list the controller's scan clock is chosen from.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>

constexpr int kSmartCommandBytes = 7;
// A batch is sent as soon as it grows beyond this, so that its command count (at most 129) fits
// the one-byte count the send puts before it.
constexpr qsizetype kSmartBatchLimit = 900;

// A5, code, value (32-bit little-endian), A5.
QByteArray MakeSmartCommand(std::uint8_t code, std::uint32_t value);

// Commands gathered into batches: each append that leaves the batch longer than
// kSmartBatchLimit hands it to `send` and starts a new one; Flush sends what is left.
class SmartCommandBatch
{
public:
    using Sender = std::function<void(const QByteArray& batch)>;

    explicit SmartCommandBatch(Sender send);

    void Append(std::uint8_t code, std::uint32_t value);
    void Flush();
    // The commands not sent yet (dropped with the batch, as when a pass stops half-way).
    const QByteArray& pending() const { return m_batch; }

private:
    Sender m_send;
    QByteArray m_batch;
};

// One entry of the clock list: the text shown and the clock period.
struct SmartClock
{
    const char* text;
    std::uint32_t period_ns;
};

inline constexpr std::array<SmartClock, 16> kSmartClocks = {{
    {"31.25MHz", 32},
    {"25MHz", 40},
    {"20.8MHz", 48},
    {"17.86MHz", 56},
    {"15.625MHz", 64},
    {"13.9MHz", 72},
    {"12.5MHz", 80},
    {"11.36MHz", 88},
    {"10.4MHz", 96},
    {"9.6MHz", 104},
    {"8.3MHz", 120},
    {"7.8125MHz", 128},
    {"6.25MHz", 160},
    {"5MHz", 200},
    {"4MHz", 248},
    {"3.125MHz", 320},
}};
