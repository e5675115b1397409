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
    putByte(block, 0, params.CardType);
    putByte(block, 1, params.Ghosting);
    putByte(block, 2, params.Use138);
    putByte(block, 3, int(FrequencyCode(params.Frequency)));
    putByte(block, 4, params.Optimize);
    putByte(block, 5, params.BtnSetting);
    putByte(block, 6, params.ClkDelay);
    putByte(block, 7, params.StrDelay);
    putByte(block, 8, params.DisableBrightnessAdjustment);
    putByte(block, 9, params.BtnSetting2);
    putWord(block, 10, params.width);
    putWord(block, 12, params.height);
    putByte(block, 14, params.color);
    putByte(block, 15, params.DataPola);
    putByte(block, 16, params.OEPola);
    putByte(block, 17, params.ScanMode);
    putByte(block, 18, params.DataMirror);
    putWord(block, 19, params.nUnitID);
    return block;
}
