/*
 * Checks that the factory returns a dialog and that its window title reads UlvMimo.
 */
#include "mimodm.h"

#include <gtest/gtest.h>

#include <QDialog>

TEST(MainDialog, IsTitledUlvMimo)
{
    const auto Dialog = CreateMainDialog();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("UlvMimo"));
}
