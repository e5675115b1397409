// What the library's readers and lists make of input built to hurt them: descriptions with texts
// that would break the log and sizes no controller has, a device list offered far more
// controllers than a network holds, and a serial burst built to keep the frame reader busy.

#include "comm/frames/controller_description.h"
#include "comm/frames/controller_limits.h"
#include "comm/frames/link_frame.h"
#include "comm/frames/link_stream_reader.h"
#include "comm/network/known_controllers.h"
#include "model/project/controller_models.h"
#include "tests/comm/hostile_support.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace Qt::Literals::StringLiterals;

namespace {

Endpoint endpointAt(std::uint32_t address, std::uint16_t port)
{
    return Endpoint{QHostAddress(address), port};
}

TEST(HostileInput, DescriptionTextsEndBeforeTheirFirstLineBreakingCharacter)
{
    struct Case
    {
        QByteArray name; // as the card sends it, UTF-8
        QString shown;
    };
    const Case cases[] = {
        {"Hall\r\nFound: GATE", u"Hall"_s},
        {QByteArray("Door\0Evil", 9), u"Door"_s},
        {"Gate\x1b[2J", u"Gate"_s},
        {"Tor\xE2\x80\xAEliam", u"Tor"_s},  // right-to-left override
        {"Line\xE2\x80\xA8two", u"Line"_s}, // line separator
        {"Osc\xC2\x9B"
         "31m",
         u"Osc"_s}, // a C1 control
        {"Gare S\xC3\xBC"
         "d",
         u"Gare S\u00FCd"_s}, // nothing to cut
    };
    for (const Case& c : cases) {
        ControllerDescription description = plausibleDescription({192, 168, 1, 50});
        description.cardName = QString::fromUtf8(c.name);
        const std::optional<ControllerDescription> read =
            decodeDescription(encodeDescription(description));
        ASSERT_TRUE(read) << c.name.toHex().toStdString();
        EXPECT_EQ(read->cardName, c.shown) << c.name.toHex().toStdString();
    }
    ControllerDescription description = plausibleDescription({192, 168, 1, 50});
    description.cardId = QByteArray("A1\nB2", 5);
    description.status = "V2.0\x7f";
    const std::optional<ControllerDescription> read =
        decodeDescription(encodeDescription(description));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cardId, "A1");
    EXPECT_EQ(read->status, "V2.0");
}

TEST(HostileInput, DescriptionsBeyondTheModelTableAreNoControllers)
{
    struct Case
    {
        const char* what;
        std::function<void(ControllerDescription&)> change;
        bool taken;
    };
    const Case cases[] = {
        {"the largest screen of type 24", [](ControllerDescription& d) { d.width = 1536; }, true},
        {"type 22, reported by the model of type 20",
         [](ControllerDescription& d) {
             d.cardType = 22;
             d.width = 1024;
             d.height = 32;
         },
         true},
        {"a size not known yet", [](ControllerDescription& d) { d.width = d.height = 0; }, true},
        {"colour 3", [](ControllerDescription& d) { d.colorType = 3; }, false},
        {"colour 200", [](ControllerDescription& d) { d.colorType = 200; }, false},
        {"type 19, in no row", [](ControllerDescription& d) { d.cardType = 19; }, false},
        {"type 65535", [](ControllerDescription& d) { d.cardType = 65535; }, false},
        {"one dot wider than type 24 drives", [](ControllerDescription& d) { d.width = 1537; },
         false},
        {"65535 x 65535", [](ControllerDescription& d) { d.width = d.height = 65535; }, false},
    };
    for (const Case& c : cases) {
        ControllerDescription description = plausibleDescription({192, 168, 1, 50});
        c.change(description);
        EXPECT_EQ(decodeDescription(encodeDescription(description)).has_value(), c.taken) << c.what;
    }
}

TEST(HostileInput, ControllerLimitsFollowTheModelTable)
{
    std::set<int> modelTypes;
    for (const CardTypeEntry& row : cardTypeTable()) {
        modelTypes.insert(row.type);
        const ControllerLimits* limits = controllerLimitsOf(row.type);
        ASSERT_TRUE(limits) << row.name.toStdString();
        EXPECT_EQ(limits->maxWidth, row.maxWidth) << row.name.toStdString();
        EXPECT_EQ(limits->maxHeight, row.maxHeight) << row.name.toStdString();
    }
    for (const ControllerLimits& limits : controllerLimitsTable()) {
        if (limits.cardType != 22) {
            EXPECT_TRUE(modelTypes.count(limits.cardType)) << limits.cardType;
        }
    }
    EXPECT_EQ(controllerLimitsOf(22)->maxWidth, controllerLimitsOf(20)->maxWidth);
}

TEST(HostileInput, AHundredThousandForgedControllersKeepTheListAtItsRoom)
{
    LogCatcher log;
    KnownControllers list(u"network"_s);
    int refused = 0;
    for (std::uint32_t n = 0; n < 100000; ++n) {
        // Every answer from another endpoint, claiming another address.
        const std::uint32_t address = 0x0A000000 + n;
        ControllerDescription description = plausibleDescription(
            {10, std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)});
        if (list.take(endpointAt(address, 6200), description) == KnownControllers::Taken::Refused)
            ++refused;
    }
    EXPECT_EQ(list.size(), KnownControllers::DefaultRoom);
    EXPECT_EQ(refused, 100000 - int(KnownControllers::DefaultRoom));
    EXPECT_EQ(log.countContaining(u"controllers answered"_s), 1) << "said once";

    // The controllers kept stay known and reachable by the address they claim.
    const Endpoint first = endpointAt(0x0A000000, 6200);
    EXPECT_TRUE(list.contains(first));
    EXPECT_EQ(list.endpointOf({10, 0, 0, 0}), std::optional<Endpoint>(first));
    EXPECT_FALSE(list.endpointOf({10, 1, 134, 159}));

    // Forgotten, the list takes answers again, and says so once more when it fills again.
    list.clear();
    EXPECT_EQ(list.take(first, plausibleDescription({10, 0, 0, 0})),
              KnownControllers::Taken::Added);
}

TEST(HostileInput, AnAddressBelongsToTheFirstEndpointThatClaimsIt)
{
    LogCatcher log;
    KnownControllers list(u"network"_s);
    const Endpoint card = endpointAt(0x7F000001, 4001);
    const Endpoint other = endpointAt(0x7F000002, 4001);
    EXPECT_EQ(list.take(card, plausibleDescription({192, 168, 1, 60})),
              KnownControllers::Taken::Added);
    EXPECT_EQ(list.take(card, plausibleDescription({192, 168, 1, 60})),
              KnownControllers::Taken::Unchanged);
    for (int claim = 0; claim < 3; ++claim)
        EXPECT_EQ(list.take(other, plausibleDescription({192, 168, 1, 60})),
                  KnownControllers::Taken::Refused);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.endpointOf({192, 168, 1, 60}), std::optional<Endpoint>(card));
    EXPECT_EQ(log.countContaining(u"192.168.1.60"_s), 1) << "each claimant is logged once";

    // A card that takes another address gives up its old one.
    EXPECT_EQ(list.take(card, plausibleDescription({192, 168, 1, 61})),
              KnownControllers::Taken::Changed);
    EXPECT_FALSE(list.endpointOf({192, 168, 1, 60}));
    EXPECT_EQ(list.take(other, plausibleDescription({192, 168, 1, 60})),
              KnownControllers::Taken::Added);
}

TEST(HostileInput, SerialReaderFindsTheFrameBehindABurstBuiltToKeepItBusy)
{
    // A header claiming the longest frame, then every 16 bytes a header whose frame arrives whole
    // behind a correct end byte but with a wrong sum: none of them is a frame.
    constexpr int BurstBytes = 16384;
    QByteArray burst(BurstBytes, char(0));
    const auto header = [&](int at, int contentBytes) {
        const QByteArray bytes =
            encodeLinkFrame(LinkFrame{LinkType::Reply, 7, 0, QByteArray(contentBytes, char(0))});
        burst.replace(at, LinkHeaderBytes, bytes.first(LinkHeaderBytes));
    };
    for (int at = 0; at < BurstBytes; at += 16)
        burst[at + 14] = char(0xAA);
    header(0, 0xFFFF);
    for (int at = 16; at + LinkHeaderBytes <= BurstBytes; at += 16)
        header(at, at);
    const QByteArray reply = encodeLinkFrame(LinkFrame{LinkType::Reply, 9, 0, "answer"});

    LinkStreamReader reader;
    std::vector<LinkFrame> frames;
    const QByteArray stream = burst + reply;
    for (qsizetype at = 0; at < stream.size(); at += 7) {
        reader.append(stream.mid(at, 7));
        while (std::optional<LinkFrame> frame = reader.next())
            frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].sequence, 9u);
    EXPECT_EQ(frames[0].content, "answer");
    EXPECT_EQ(reader.skippedBytes(), BurstBytes);
}

} // namespace
