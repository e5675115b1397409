#pragma once

// The resend timing both links share.

#include "comm/comm_config.h"

#include <algorithm>

// How long a link waits for an answer before it sends a request again.
inline int resendInterval_ms(const CommConfig& config, bool firmware)
{
    return firmware ? config.firmwareResendInterval_ms : config.resendInterval_ms;
}

// How often a link looks for requests due for a resend: a quarter of the shorter interval, so a
// resend goes out at most a quarter late.
inline int resendTick_ms(const CommConfig& config)
{
    const int shorter = std::min(config.resendInterval_ms, config.firmwareResendInterval_ms);
    return std::clamp(shorter / 4, 1, 250);
}

// How long the answers to a network or Wi-Fi search are taken: as long as a request waits for
// its reply, resends included.
inline int searchAnswerWait_ms(const CommConfig& config)
{
    return config.resendInterval_ms * (config.resends + 1);
}
