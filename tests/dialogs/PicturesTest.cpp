// The painted key pictures: each draws something in every state, the states differ, and a
// larger device pixel ratio gets a picture drawn at that resolution, not a stretched one.
#include "Qor.VCL.Calculators.Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QToolButton>

namespace {

QImage Paint(TQorKeyPicture Picture, TQorKeyPictureState State, int Side)
{
    QImage Image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    QorPaintKeyPicture(Painter, QRectF(0, 0, Side, Side), Picture, State);
    return Image;
}

int InkedPixels(const QImage& Image)
{
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X)
            N += qAlpha(Image.pixel(X, Y)) > 0 ? 1 : 0;
    }
    return N;
}

class KeyPicture : public testing::TestWithParam<TQorKeyPicture> {};

TEST_P(KeyPicture, EveryStateDrawsAndTheStatesDiffer)
{
    const QImage Normal = Paint(GetParam(), kpsNormal, 32);
    const QImage Disabled = Paint(GetParam(), kpsDisabled, 32);
    const QImage Pressed = Paint(GetParam(), kpsPressed, 32);
    EXPECT_GT(InkedPixels(Normal), 20);
    EXPECT_GT(InkedPixels(Disabled), 20);
    EXPECT_GT(InkedPixels(Pressed), 20);
    EXPECT_NE(Normal, Disabled);
    EXPECT_NE(Normal, Pressed);
}

TEST_P(KeyPicture, DrawnAtTheDevicePixelRatio)
{
    QToolButton Key;
    const QIcon Icon = QorKeyPictureIcon(GetParam(), &Key);
    const QPixmap At1 = Icon.pixmap(QSize(16, 16), 1.0);
    const QPixmap At2 = Icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(At1.size(), QSize(16, 16));
    EXPECT_EQ(At2.size(), QSize(32, 32)) << "twice the pixels, not a stretched 16 by 16";
    EXPECT_DOUBLE_EQ(At2.devicePixelRatio(), 2.0);
    // A stretched picture would have 2 by 2 blocks of equal pixels; a drawn one has detail.
    const QImage Image = At2.toImage();
    const QImage Stretched = At1.toImage().scaled(32, 32);
    EXPECT_NE(Image, Stretched);
    // A disabled key gets the grey picture.
    EXPECT_NE(Icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage(), At1.toImage());
}

INSTANTIATE_TEST_SUITE_P(AllPictures, KeyPicture,
                         testing::Values(kpCopy, kpPaste, kpCancel, kpExit, kpPower, kpSquare,
                                         kpSqRoot, kpInvert, kpMultiply, kpDivide, kpAdd, kpPi,
                                         kpChangeSign, kpSubtract, kpBackSpace),
                         [](const auto& Info) { return "picture" + std::to_string(Info.param); });

} // namespace
