// The number field held to a store range: what typing keeps out, what leaving the field puts back
// into the range, and that the user is told.

#include "plugins/common/ranged_number_edit.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(RangedNumberEdit, TypingAndLeavingKeepTheFieldInsideItsStoreRange)
{
    struct Case
    {
        const char* row;
        QString typed;
        QString shown;
        bool told;
    };
    const Case cases[] = {
        {"TEX_DwellTime", QStringLiteral("255"), QStringLiteral("255"), false},
        {"TEX_DwellTime", QStringLiteral("256"), QStringLiteral("255"),
         true}, // put back on leaving
        {"TEX_DwellTime", QStringLiteral("2560"), QStringLiteral("255"), true}, // 4th digit refused
        {"TEX_DwellTime", QStringLiteral("-1"), QStringLiteral("1"), false}, // the sign is refused
        {"TEX_DwellTime", QString(), QStringLiteral("0"), true},
        {"Width", QStringLiteral("9"), QStringLiteral("16"), true},
        {"DIA_nHourDiff", QStringLiteral("-24"), QStringLiteral("-24"), false},
        {"DIA_nHourDiff", QStringLiteral("-25"), QStringLiteral("-2"), false},
        // No upper limit: the largest int.
        {"CW_indexBackgroundColor", QStringLiteral("4294967295"), QStringLiteral("2147483647"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " typed " + c.typed.toStdString());
        RangedNumberEdit edit(nullptr, c.row);
        bool told = false;
        edit.setTellUser([&told](const QString&) { told = true; });
        int finished = 0;
        QObject::connect(&edit, &QLineEdit::editingFinished, [&finished] { ++finished; });
        testsupport::typeText(&edit, c.typed);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(edit.value(), c.shown.toInt());
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(finished, 1);
    }
}

TEST(RangedNumberEdit, ASpinBoxTakesItsRowsRange)
{
    QSpinBox spin;
    limitToStoreRange(&spin, "DIA_nMinuteDiff");
    EXPECT_EQ(spin.minimum(), -59);
    EXPECT_EQ(spin.maximum(), 59);
}

} // namespace
