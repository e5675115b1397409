#include "render_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace rendertest;

class TextRenderer : public ::testing::Test
{
protected:
    void SetUp() override { loadProgramFonts(); }
};

TEST_F(TextRenderer, Scratch)
{
    for (int hp : {16, 32}) {
        EditorItemRecord record = layout(40, hp / 2 + 2);
        const auto planes = renderPlanes(text("Hi 42g", hp), record, -1);
        ASSERT_TRUE(planes);
        for (int p = 0; p < planes->pageCount; ++p) {
            printf("page %d result %d\n", p, planes->result);
            for (const QString& l : picture(*planes, record, p))
                printf("%s\n", qPrintable(l));
        }
    }
}

} // namespace
