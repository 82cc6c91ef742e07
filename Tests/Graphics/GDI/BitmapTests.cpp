/*
 * Covers the ownership of GDI bitmaps, from a single shared handle up to the manager that loads
 * pictures and keeps them. Handles and reference counts serve as evidence: equal handles mean that
 * a picture was shared, and a dead handle means that its last owner let go. The fixture writes one
 * small picture whose pixels encode their position, and its tests ask the manager for that picture
 * alone, with a mask, or as a mouse mask.
 */
#include "Tests/Support/Canvas.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GDIObjects.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"

#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

using namespace Testing;

// The counter is connected after the first reference exists, so it sees three changes: the copy
// and the two resets. The last one comes when the first object is already gone, so the event has
// to belong to the shared state and not to one reference.
TEST(SharedHandle, TheLastReferenceDeletes)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    std::optional<CSharedGDIHandle> first(pen);
    CEventCounter changes(first->GetReferenceChangedEventProvider());
    std::optional second = first;
    EXPECT_EQ(second->GetReferenceCount(), 2);
    first.reset();
    EXPECT_TRUE(IsLiveGDIObject(pen));
    second.reset();
    EXPECT_FALSE(IsLiveGDIObject(pen));
    EXPECT_EQ(changes.GetCount(), 3);
}

TEST(DIBBitmap, KeepsItsDepthWhileEmptyAndItsPixelsAtTheSameSize)
{
    CDIBBitmap bitmap(24);
    EXPECT_EQ(bitmap.CreateDrawSurface(), nullptr);
    EXPECT_EQ(bitmap.CreatePixelAccess(), nullptr);
    bitmap.SetSize({10, 5});
    bitmap.CreatePixelAccess()->SetPixel({9, 4}, kRed);
    bitmap.SetSize({10, 5});
    const auto clone = bitmap.Clone();

    // The sizes fail in different ways: no width, a product far beyond an int, and 65536 * 65536,
    // which is exactly 2^32 and would wrap to 0 in 32 bits. The clone was taken before, so its
    // pixel must survive the loss of the original's.
    for (const C2DSize impossible : {C2DSize{0, 5}, {INT_MAX, INT_MAX}, {65536, 65536}}) {
        bitmap.SetSize(impossible);
        EXPECT_EQ(bitmap.GetHandle(), nullptr);
        EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    }
    EXPECT_EQ(clone->CreatePixelAccess()->GetPixel({9, 4}), kRed);
    clone->Clear();
    EXPECT_EQ(clone->CreatePixelAccess()->GetPixel({9, 4}), kBlack);
}

TEST(DIBBitmap, EightBitsAreGrey)
{
    CDIBBitmap grey(8, {1, 1});
    *static_cast<std::uint8_t*>(grey.GetBits()) = 200;
    const CCanvas canvas({1, 1});
    canvas->DrawBitmap(grey, {}, {}, {1, 1});
    EXPECT_EQ(canvas.GetColor(0, 0), (CColor{200, 200, 200}));
}

// The members depend on their order: the folder must exist before the picture is written into it.
// The pixel at x, y has red 200, green x and blue y, so 2, 1 is 0xC80201.
class GraphicResources : public testing::Test {
protected:
    static std::uint32_t GetPixel(const IImage& iImage, int iX, int iY)
    {
        CBitmapAdapter bitmap(iImage.GetHandle());
        // A fatal assertion cannot be used in a function that returns a value, so a wrong depth is
        // only reported here.
        EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
        return CPixelBuffer(bitmap).GetRow32(iY)[iX];
    }

    CTempFolder mFolder;
    CGraphicResourcesManager mManager;
    Core::CCharString mPicture =
        mFolder.Write("picture.bmp", MakeBitmapFile({3, 2}, [](int iX, int iY) { return 0xC80000 | iX << 8 | iY; }));
};

TEST_F(GraphicResources, PicturesBecomeOpaque32BitImagesThatAreShared)
{
    const auto first = mManager.GetImage(mPicture);
    const auto second = mManager.GetImage(mPicture, "");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetSize(), (C2DSize{3, 2}));
    EXPECT_EQ(GetPixel(*first, 2, 1), 0xFFC80201);
    EXPECT_EQ(first->GetHandle(), second->GetHandle());
    // The third reference is the manager's own.
    EXPECT_EQ(first->GetReferenceCount(), 3);
}

TEST_F(GraphicResources, A32BitFileKeepsItsAlpha)
{
    const auto path = mFolder.Write("alpha.bmp", MakeBitmapFile(
                                                     {1, 1}, [](int, int) { return 0x40102030; }, 32));
    EXPECT_EQ(GetPixel(*mManager.GetImage(path), 0, 0), 0x40102030u);
}

TEST_F(GraphicResources, AMaskIsTriedAgainUntilItGivesThePictureItsAlpha)
{
    const auto maskPath = mFolder.GetPath("mask.bmp");
    // The mask does not exist yet, so the plain picture comes back. That result must not be
    // remembered as the masked one, or the file written next would never be noticed.
    EXPECT_EQ(mManager.GetImage(mPicture, maskPath)->GetHandle(), mManager.GetImage(mPicture)->GetHandle());

    mFolder.Write("mask.bmp", MakeBitmapFile({2, 1}, {128, 128, 128}));
    const auto masked = mManager.GetImage(mPicture, maskPath);
    // Red 200 under a mask of 128 becomes 200 * 128 / 255 = 100, or 0x64, with 0x80 as alpha. The
    // mask is only one row high, so the row below turns fully transparent.
    EXPECT_EQ(GetPixel(*masked, 0, 0), 0x80640000);
    EXPECT_EQ(GetPixel(*masked, 0, 1), 0u);
    EXPECT_EQ(mManager.GetImage(mPicture, maskPath)->GetHandle(), masked->GetHandle());
}

TEST_F(GraphicResources, MouseMasksAreBlackAndWhite)
{
    const auto path =
        mFolder.Write("mouse.bmp", MakeBitmapFile({2, 1}, [](int iX, int) { return iX ? 0xE0E0E0 : 0x202020; }));
    const auto mask = mManager.GetMouseMaskBitmap(path);
    EXPECT_EQ(mask->GetBitsPerPixel(), 1);
    EXPECT_EQ(mask->CreatePixelAccess()->GetPixel({0, 0}), kBlack);
    EXPECT_EQ(mask->CreatePixelAccess()->GetPixel({1, 0}), kWhite);
    EXPECT_EQ(mManager.GetMouseMaskBitmap(path)->GetHandle(), mask->GetHandle());
}

TEST_F(GraphicResources, MissingAndDamagedFilesGiveNull)
{
    const Core::CCharString paths[] = {"", mFolder.GetPath(), mFolder.GetPath("missing.bmp"),
                                       mFolder.Write("text.bmp", "BM is not enough"),
                                       mFolder.Write("cut.bmp", MakeBitmapFile({200, 200}, kRed).substr(0, 500))};
    for (const auto& path : paths) {
        // A valid mask does not make up for a picture that cannot be read.
        EXPECT_EQ(mManager.GetImage(path, mPicture), nullptr) << path;
        EXPECT_EQ(mManager.GetMouseMaskBitmap(path), nullptr) << path;
    }
}

TEST_F(GraphicResources, PurgingFreesWhatNobodyUses)
{
    auto image = mManager.GetImage(mPicture);
    const HBITMAP handle = image->GetHandle();
    // The returned reference ends with this statement, which leaves the manager as the mask's only
    // owner.
    const HBITMAP mask = mManager.GetMouseMaskBitmap(mPicture)->GetHandle();
    mManager.Purge(false);
    EXPECT_EQ(image->GetReferenceCount(), 2);
    EXPECT_FALSE(IsLiveGDIObject(mask));
    // The argument decides whether pictures still in use are dropped too. The caller's reference
    // keeps the bitmap alive until it is reset.
    mManager.Purge(true);
    EXPECT_EQ(image->GetReferenceCount(), 1);
    image.reset();
    EXPECT_FALSE(IsLiveGDIObject(handle));
}

}  // namespace
}  // namespace Vireo::Graphics
