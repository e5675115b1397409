#include "params/wizard/screen_param_block.h"

#include "model/image/screen_image.h"
#include "model/project/screen_info.h"

namespace {

void putByte(QByteArray& block, int at, int value)
{
    block[at] = char(value & 0xFF);
}

void putWord(QByteArray& block, int at, int value)
{
    putByte(block, at, value >> 8);
    putByte(block, at + 1, value);
}

} // namespace

QByteArray BuildScreenParamBlock(const ScreenInfo& params)
{
    QByteArray block(kScreenParamBlockSize, '\0');
    putByte(block, 0, params.cardType);
    putByte(block, 1, params.ghosting);
    putByte(block, 2, params.useRowDecoder);
    putByte(block, 3, int(FrequencyCode(params.frequencyIndex)));
    putByte(block, 4, params.optimize);
    putByte(block, 5, params.buttonSetting);
    putByte(block, 6, params.clockDelay);
    putByte(block, 7, params.strobeDelay);
    putByte(block, 8, params.disableBrightnessAdjustment);
    putByte(block, 9, params.buttonSetting2);
    putWord(block, 10, params.width);
    putWord(block, 12, params.height);
    putByte(block, 14, params.color);
    putByte(block, 15, params.dataPolarity);
    putByte(block, 16, params.outputEnablePolarity);
    putByte(block, 17, params.scanMode);
    putByte(block, 18, params.dataMirror);
    putWord(block, 19, params.unitBoardId);
    return block;
}
