#include "model/project/controller_models.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ControllerModels, RowsAreConsistent)
{
    ASSERT_EQ(cardTypeTable().size(), 38u);
    std::set<int> types;
    int row = 1;
    for (const CardTypeEntry& entry : cardTypeTable()) {
        EXPECT_EQ(entry.name, QStringLiteral("Tarnis-%1").arg(100 + row)) << row;
        EXPECT_TRUE(types.insert(entry.type).second) << "type repeated in row " << row;
        const QStringList range = entry.range1.split(QLatin1Char('*'));
        ASSERT_EQ(range.size(), 2) << row;
        EXPECT_EQ(range[0].toInt() * range[1].toInt(), entry.maxPixels) << row;
        EXPECT_EQ(entry.range2, QStringLiteral("%1*%2").arg(range[0]).arg(range[1].toInt() / 2))
            << row;
        EXPECT_EQ(entry.secondByte, row == 1 || row == 7 ? 2 : 3) << row;
        EXPECT_EQ(entry.smart, row >= 37) << row;
        ++row;
    }
}

TEST(ControllerModels, LookupsByType)
{
    struct Case
    {
        int type;
        const char* name;
        std::uint8_t flags;
        const char* entryName; // the row GetCardTypeEntry gives
    };
    const Case cases[] = {
        {0, "Tarnis-101", 1, "Tarnis-101"},
        {20, "Tarnis-119", 2, "Tarnis-119"},
        {22, "Tarnis-119", 0, "Tarnis-101"}, // named like 20, but has no row of its own
        {41, "Tarnis-121", 2, "Tarnis-121"},
        {40, "Tarnis-138", 7, "Tarnis-138"},
        {35, "Tarnis-135", 10, "Tarnis-135"},
        {9, "", 0, "Tarnis-101"},
        {19, "", 0, "Tarnis-101"},
        {25, "", 0, "Tarnis-101"},
        {42, "", 0, "Tarnis-101"},
        {-1, "", 0, "Tarnis-101"},
    };
    for (const Case& c : cases) {
        QString name = QStringLiteral("unchanged");
        GetCardTypeName(c.type, &name);
        EXPECT_EQ(name, QLatin1String(c.name)) << c.type;
        EXPECT_EQ(GetCardTypeFlag(c.type), c.flags) << c.type;
        EXPECT_EQ(GetCardTypeEntry(c.type).name, QLatin1String(c.entryName)) << c.type;
    }
    EXPECT_EQ(GetCardTypeEntry(18).picture, QStringLiteral("Tarnis_115.jpg"));
    EXPECT_EQ(GetCardTypeEntry(41).picture, QStringLiteral("Tarnis_120.jpg"));
    EXPECT_EQ(GetCardTypeEntry(40).range1, QStringLiteral("512*16384"));
    EXPECT_EQ(GetCardTypeEntry(40).maxHeight, 1024);
}

TEST(ControllerModels, LookupByNameIsExact)
{
    EXPECT_EQ(GetCardTypeByName(QStringLiteral("Tarnis-121")), 41);
    EXPECT_EQ(GetCardTypeByName(QStringLiteral("Tarnis-101")), 0);
    EXPECT_EQ(GetCardTypeByName(QStringLiteral("tarnis-121")), -1);
    EXPECT_EQ(GetCardTypeByName(QStringLiteral("Tarnis-121 ")), -1);
    EXPECT_EQ(GetCardTypeByName(QString()), -1);
}

TEST(ControllerModels, MediumFromMediaFlags)
{
    struct Case
    {
        std::uint8_t flags;
        int medium;
        int sendMedium;
    };
    const Case cases[] = {
        {0x01, kMediumSerial, kMediumSerial},     {0x03, kMediumSerial, kMediumSerial},
        {0x06, kMediumEthernet, kMediumEthernet}, {0x0A, kMediumWifi, kMediumWifi},
        {0x02, kMediumUsbDisk, kMediumUnset},     {0x0C, kMediumEthernet, kMediumEthernet},
        {0x00, kMediumUnset, kMediumUnset},       {0x07, kMediumSerial, kMediumSerial},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mediumFromMediaFlags(c.flags), c.medium) << int(c.flags);
        EXPECT_EQ(sendMediumFromMediaFlags(c.flags), c.sendMedium) << int(c.flags);
    }
}

} // namespace
