#pragma once

// Card types of the controller table that the wizard's tests build screens for.

constexpr int kSmallModel = 0;     // 1280 x 64 at most, without Smart settings
constexpr int kOrdinaryModel = 24; // a model without Smart settings
constexpr int kSmartModel = 37;    // a model that takes Smart settings
