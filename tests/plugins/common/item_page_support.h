#pragma once

// Finding and retyping the controls of an item editor's page, whose controls are named after
// their control numbers ("5012"), as the pages' tests drive them.

#include "tests/support/widget_support.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Control `id` of `page`; a failed expectation (and null) when the page has none.
template<class Control> Control* controlOf(const QWidget* page, int id)
{
    auto* found = page->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// Types `text` over the whole of field `id` of `page` and leaves the field, as the user does.
inline void retypeField(const QWidget* page, int id, const QString& text)
{
    auto* edit = controlOf<QLineEdit>(page, id);
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
    Q_EMIT edit->editingFinished();
}

} // namespace testsupport
