// Colours and fonts as Qt sees them.
#include <Qor.VCL.Globals.h>

#include "QorTestSupport.h"

#include <gtest/gtest.h>

namespace {
TEST(Colors, ExplicitColorsAreBlueGreenRed)
{
    EXPECT_EQ(ColorToQColor(0x800000), QColor(0, 0, 128));
}
} // namespace
