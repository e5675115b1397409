// Arbitrary bytes as the stored form of an editor text. What must hold besides "no crash, no
// hang":
//   - the document has at least one paragraph, its runs are non-empty and merged;
//   - the result is complete exactly when it names no problem;
//   - the document written again is 7-bit text that reads back complete and equal.

#include "lxedit/rtf/rtf_reader.h"
#include "lxedit/rtf/rtf_writer.h"
#include "tests/fuzz/fuzz_check.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkRuns(const RichDocument& document)
{
    for (const RichParagraph& paragraph : document.paragraphs) {
        for (size_t i = 0; i < paragraph.runs.size(); ++i) {
            check(!paragraph.runs[i].text.isEmpty(), "an empty run");
            check(i == 0 || paragraph.runs[i].format != paragraph.runs[i - 1].format,
                  "adjacent runs of one format");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RtfReadResult result =
        readRtf(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(!result.document.paragraphs.empty(), "a document without paragraphs");
    check(result.complete == result.problemKey.isEmpty(), "completeness and problem disagree");
    checkRuns(result.document);

    const QByteArray written = writeRtf(result.document);
    for (const char byte : written)
        check(static_cast<unsigned char>(byte) < 0x80, "a written byte above 7 bits");
    const RtfReadResult again = readRtf(written);
    check(again.complete, "the written document does not read back completely");
    check(again.document == result.document, "the written document reads back different");
    return 0;
}
