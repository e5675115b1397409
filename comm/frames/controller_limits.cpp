#include "comm/frames/controller_limits.h"

#include <array>

namespace {

// Columns: card type, largest width, largest height.
constexpr std::array<ControllerLimits, 39> Limits = {{
    {0, 1280, 64},     {1, 2048, 128},  {2, 2048, 128},
    {3, 1536, 128},    {4, 2048, 256},  {5, 1536, 64},
    {6, 512, 32},      {7, 2048, 128},  {8, 2048, 256},
    {10, 1024, 32},    {11, 1536, 64},  {12, 1536, 64},
    {13, 2048, 128},   {14, 2048, 128}, {15, 3072, 256},
    {16, 4096, 512},   {17, 1024, 32},  {18, 3072, 256},
    {20, 1024, 32},    {22, 1024, 32}, // reported by controllers of the model of type 20
    {38, 768, 32},     {41, 1024, 48},  {23, 1536, 64},
    {21, 1024, 32},    {24, 1536, 64},  {26, 2048, 128},
    {27, 2048, 128},   {28, 3072, 256}, {29, 4096, 256},
    {30, 4096, 512},   {39, 4096, 512}, {31, 2048, 64},
    {32, 3072, 128},   {33, 4096, 256}, {34, 4096, 512},
    {35, 2048, 64},    {36, 3072, 256}, {37, 8192, 512},
    {40, 16384, 1024},
}};

} // namespace

std::span<const ControllerLimits> controllerLimitsTable()
{
    return Limits;
}

const ControllerLimits* controllerLimitsOf(int cardType)
{
    for (const ControllerLimits& row : Limits) {
        if (row.cardType == cardType)
            return &row;
    }
    return nullptr;
}
