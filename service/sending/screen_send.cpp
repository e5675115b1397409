#include "service/sending/screen_send.h"

#include "comm/comm_messages.h"
#include "model/project/controller_models.h"
#include "model/project/program.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "protocol/command_frame.h"
#include "protocol/packet_type.h"
#include "service/reply_texts.h"

#include <algorithm>

namespace {

constexpr qint64 kBytesPerKB = 1024;

// First family (dialects 0 and 2): the commands of a transfer and their answers.
constexpr int kStart = 0x0F;
constexpr int kHeader = 0x0A;
constexpr int kBlock = 0x0B;
constexpr int kAccepted = 1;
constexpr int kImageComplete = 171;

// Second family (dialects 1 and 3).
constexpr int kStart2 = 8;
constexpr int kHeader2 = 9;
constexpr int kBlock2 = 10;
constexpr int kEnd2 = 15;
constexpr int kAccepted2 = 0;

ImageNotice outOfMemory()
{
    return {languageKey(u"OutOfMemory"), {}};
}

TransferStep firstFamilyStep(int kind, int result)
{
    if (kind == kBlock && result == kImageComplete)
        return TransferStep::Complete;
    if (kind != kStart && kind != kHeader && kind != kBlock)
        return TransferStep::Other;
    return result == kAccepted ? TransferStep::Next : TransferStep::Stopped;
}

TransferStep secondFamilyStep(int kind, int result)
{
    if (kind == kEnd2)
        return result == kAccepted2 ? TransferStep::Complete : TransferStep::Stopped;
    if (kind != kStart2 && kind != kHeader2 && kind != kBlock2)
        return TransferStep::Other;
    return result == kAccepted2 ? TransferStep::Next : TransferStep::Stopped;
}

} // namespace

ScreenSendJob PrepareScreenSend(CScreen& screen, const ScreenImageInputs& inputs, int dialect)
{
    ScreenSendJob job;
    ScreenImage image = screen.BuildSendData(inputs);
    job.notices = std::move(image.notices);
    if (image.refusal || image.overflow) {
        job.refusal = image.refusal ? *image.refusal : outOfMemory();
        return job;
    }
    job.headerLength = image.headerLength;
    job.series = MakeDataTransferPackets(dialect, image.bytes, image.headerLength);
    if (job.series.totalBytes > controllerMemoryLimit(screen.programMemory))
        job.refusal = outOfMemory();
    return job;
}

bool ShowsNothing(const CScreen& screen)
{
    for (int index = 0; index < screen.GetProgramCount(); ++index) {
        const CProgram* program = screen.GetProgram(index);
        if (program && program->ProgramCheck != 0 &&
            (program->GetAreaCount() > 0 || program->BorderType != 0))
            return false;
    }
    return true;
}

QString FileSizeLogText(const QString& screenName, qint64 totalBytes)
{
    const qint64 kilobytes = std::max<qint64>(totalBytes / kBytesPerKB, 1);
    return operationTimePrefix() + screenName + u':' + languageText(u"FileSize") + u':' +
           QString::number(kilobytes) + u"KB";
}

TransferStep ClassifyTransferReply(int dialect, int kind, int result)
{
    if (kind == int(ReplyTimeoutCode))
        return TransferStep::Stopped;
    if (isSequencedDialect(dialect))
        return firstFamilyStep(kind, result);
    if (isZeroTailDialect(dialect))
        return secondFamilyStep(kind, result);
    return TransferStep::Other;
}

std::vector<ImageTakerLine> ImageTakerLines(const TransferTakersNotice& notice, int screenCardType)
{
    std::vector<ImageTakerLine> lines;
    if (ClassifyTransferReply(notice.dialect, notice.command, notice.result) !=
        TransferStep::Complete)
        return lines;
    // Models are told apart by name: a controller may report another type for the same model.
    const QString screenModel = cardTypeName(screenCardType);
    for (const TransferTaker& taker : notice.controllers) {
        const QString model = taker.cardType < 0 ? QString() : cardTypeName(taker.cardType);
        if (model.isEmpty())
            lines.push_back({languageText(u"ImageTakenByUnknownModel").arg(taker.address), false});
        else if (model == screenModel || screenModel.isEmpty())
            lines.push_back({languageText(u"ImageTakenBy").arg(taker.address, model), false});
        else
            lines.push_back(
                {languageText(u"ImageTakenByOtherModel").arg(taker.address, model, screenModel),
                 true});
    }
    return lines;
}
