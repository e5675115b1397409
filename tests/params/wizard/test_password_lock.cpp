#include "model/settings/language_table.h"
#include "params/wizard/password_check_box.h"
#include "params/wizard/password_dialog.h"
#include "tests/params/params_language_support.h"
#include "tests/service/text_fit_support.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

using testsupport::onNextModalWindow;

TEST(PasswordLock, OnlyTheTwoAccessCodesPassExactly)
{
    struct Case
    {
        const char16_t* text;
        bool accepted;
    };
    const Case cases[] = {
        {u"735", true},   {u"614", true},  {u"735 ", false}, {u" 614", false},
        {u"0735", false}, {u"736", false}, {u"", false},     {u"７３５", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAccessCode(c.text), c.accepted) << QStringView(c.text).toString().toStdString();
}

// Types `code` into the password dialog and presses its OK button.
void enterCode(QWidget* window, const QString& code)
{
    auto* dialog = dynamic_cast<CPasswordDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("code"));
    edit->clear();
    testsupport::typeText(edit, code);
    dialog->accept();
}

TEST(PasswordLock, AWrongCodeIsToldAndTheDialogStaysOpen)
{
    CPasswordDialog dialog;
    QString told;
    bool stayedOpen = false;
    onNextModalWindow([&](QWidget* window) {
        onNextModalWindow([&](QWidget* box) {
            told = qobject_cast<QMessageBox*>(box)->text();
            box->close();
        });
        enterCode(window, QStringLiteral("736"));
        stayedOpen = window->isVisible() && dialog.enteredText() == QStringLiteral("736");
        enterCode(window, QStringLiteral("614"));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(told, QStringLiteral("PasswordError"));
    EXPECT_TRUE(stayedOpen);
}

// A new user meets the prompt before knowing any code: it says what it guards, the code, and
// where the question is switched off, whole, under a title a title bar shows whole.
TEST(PasswordLock, ThePromptExplainsItselfInEveryLanguage)
{
    testsupport::EnglishTexts texts;
    for (const char16_t* language : {u"English", u"简体中文"}) {
        ASSERT_FALSE(theLanguageTable().LoadLanguage(QString::fromUtf16(language)).isEmpty());
        CPasswordDialog dialog;
        dialog.show();
        QApplication::processEvents();
        const auto* explanation = dialog.findChild<QLabel*>(QStringLiteral("explanation"));
        ASSERT_NE(explanation, nullptr);
        const QString shown = explanation->text();
        for (const QString& part :
             {QStringLiteral("735"), languageText(u"mSetting"), languageText(u"mSystemSetting"),
              languageText(u"PasswordSetting")})
            EXPECT_TRUE(shown.contains(part))
                << shown.toStdString() << " lacks " << part.toStdString();
        const QStringList cut = testsupport::cutTexts(dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        // A title bar sets the title in bold beside the icon and three buttons.
        QFont titleFont = dialog.font();
        titleFont.setBold(true);
        const int titleRoom = 4 * dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(dialog.width(),
                  QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + titleRoom);
    }
}

class PasswordCheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&check, &QCheckBox::clicked, [this] { ++clicks; });
        check.resize(200, 30);
        check.show();
    }
    void pressSpace()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&check, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&check, &release);
    }

    CPasswordCheckBox check{QStringLiteral("PasswordSetting")};
    int clicks = 0;
};

TEST_F(PasswordCheckBoxTest, ACancelledPasswordDropsTheClick)
{
    onNextModalWindow([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    testsupport::clickWidget(&check);
    EXPECT_FALSE(check.isChecked());
    EXPECT_FALSE(check.isDown());
    EXPECT_EQ(clicks, 0);

    // The keyboard is no way around the password.
    onNextModalWindow([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    pressSpace();
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PasswordCheckBoxTest, AnAcceptedPasswordCompletesTheClickOnce)
{
    onNextModalWindow([](QWidget* window) { enterCode(window, QStringLiteral("735")); });
    testsupport::clickWidget(&check);
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(clicks, 1);

    onNextModalWindow([](QWidget* window) { enterCode(window, QStringLiteral("614")); });
    pressSpace();
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(clicks, 2);
}

} // namespace
