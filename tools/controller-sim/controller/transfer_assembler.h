#pragma once

// A simulated controller's side of the two transfer series: it checks the order of the frames and
// puts the screen image (header and blocks) or the firmware file (its two parts, the exclusive-or
// undone) back together. A controller that keeps no images only reads the split-screen block of
// each image as it passes.
//   Dialects 0/2: image 0x0F start, 0x0A header, 0x0B blocks, the last one answered 171;
//                 firmware 0xEE start, 0xEC lengths, 0xED blocks, the last one answered 170.
//   Dialects 1/3: image 8 start, 9 header, 10 blocks, 15 end answered 0;
//                 firmware 0x0B start, 0x0C lengths, 0x0D blocks, 0x10 end answered 0.

#include "tools/controller-sim/controller/split_block_reader.h"

#include "comm/frames/frame_reader.h"

#include <QByteArray>

#include <optional>

// The result codes of one reply family.
struct ResultCodes
{
    int accepted = 0;
    int imageDone = 0;
    int firmwareDone = 0;
    int checksum = 0;
    int length = 0;
    int unsupported = 0;
    int wrongFile = 0;
    int blockNumber = 0;
    int fileParameters = 0;
};

// Dialects 0 and 2 answer in the first family, 1 and 3 in the second.
const ResultCodes& resultCodesFor(int dialect);

class TransferAssembler
{
public:
    struct Step
    {
        int result = 0;
        std::optional<QByteArray> image;    // a whole screen image, when this step ended one
        std::optional<QByteArray> firmware; // a whole firmware file (part A, then part B)
        // The split-screen block of the image this step ended (empty for a normal screen's),
        // whether or not the image is kept.
        std::optional<QByteArray> splitBlock;
    };

    // `keepImages`: whether a whole screen image is handed over when it ends; without, the
    // assembler keeps none of its bytes.
    TransferAssembler(int cardType, bool keepImages)
        : m_cardType(cardType)
        , m_keepImages(keepImages)
    {}

    // Whether `code` is a frame of a transfer series in `dialect`.
    static bool isTransferCode(int dialect, int code);
    Step handle(int dialect, const FrameFields& frame);

private:
    struct ImageState
    {
        bool active = false;
        bool headerSeen = false;
        int id = 0;
        int blocks = 0;
        int nextBlock = 1;
        QByteArray bytes;
    };
    struct FirmwareState
    {
        bool active = false;
        bool lengthsSeen = false;
        int id = 0;
        int type = 0;
        int blocksA = 0;
        int blocksB = 0;
        qint64 lengthA = 0;
        int nextBlock = 0;
        QByteArray bytes;
    };

    Step imageFrame(int dialect, const FrameFields& frame);
    Step firmwareFrame(int dialect, const FrameFields& frame);
    Step firmwareStart(int dialect, const FrameFields& frame, const ResultCodes& codes);
    Step firmwareEnd(const ResultCodes& codes, int result, std::uint8_t key);
    // An image that ends here, handed over, with the assembler keeping a share of its memory.
    Step imageDone(int result);
    // The memory of the last image for the next, once whoever took that image let go of it: the
    // system then need not map megabytes afresh (a page fault every few frames) for every image.
    QByteArray reusedImageMemory();

    // Adds a piece of the image that runs.
    void appendToImage(const QByteArray& piece);

    int m_cardType = 0;
    bool m_keepImages = true;
    ImageState m_image;
    SplitBlockReader m_splitBlock;
    QByteArray m_lastImage;
    FirmwareState m_firmware;
};
