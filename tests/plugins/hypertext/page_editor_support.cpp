#include "tests/plugins/hypertext/page_editor_support.h"

#include "tests/support/widget_support.h"

#include <QDialog>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace hypertexttest {

void confirmPageText(QWidget* window, const QString& text)
{
    auto* field = window->findChild<QTextEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setFontFamily(QStringLiteral("LX_Font"));
    field->setFontPointSize(8);
    testsupport::typeText(field, text);
    qobject_cast<QDialog*>(window)->accept();
}

} // namespace hypertexttest
