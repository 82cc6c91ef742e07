/*
 * Checks who deletes a GDI font handle and when, and that font properties survive the way into a
 * handle and back. A font whose property changes gets a new handle and deletes the old one if it
 * owned it. Shared fonts with equal descriptions get one handle from their manager, which deletes
 * it after its last user.
 */
#include "Tests/Support/GDIObjects.h"
#include "Vireo/Graphics/GDI/Font.h"
#include "Vireo/Graphics/GDI/SharedFont.h"

#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

using namespace Testing;

TEST(Font, EveryPropertyReachesTheHandleAndComesBack)
{
    CFont font(CFontDescription{});
    const HFONT plain = font.GetHandle();
    font.SetFaceName(std::string(40, 'x').c_str());
    font.SetWidth(7);
    font.SetHeight(-20);
    font.SetQuality(EFontQuality::kClearType);
    font.SetWeight(kBoldFontWeight);
    font.SetItalic(true);
    font.SetUnderline(true);
    font.SetStrikeOut(true);
    font.SetAngle(45);

    CFontDescription expected(font);
    // A LOGFONT holds 31 characters of a face name beside the terminator, so the 40 set above come
    // back cut.
    expected.SetFaceName(std::string(31, 'x').c_str());
    EXPECT_TRUE(ReadFontDescription(font.GetHandle()).IsEqual(expected));
    EXPECT_FALSE(IsLiveGDIObject(plain));
}

TEST(Font, DeletesAnAttachedHandleButNeverABorrowedOne)
{
    CFont font(CFontDescription{});
    TGDIObject<HFONT> owned = font.Detach();
    const HFONT handle = owned.get();
    EXPECT_EQ(font.GetHandle(), nullptr);
    {
        CFont borrower(handle);
        EXPECT_EQ(borrower.GetHandle(), handle);
        borrower.SetHeight(30);
        EXPECT_NE(borrower.GetHandle(), handle);
        // Detach returns an owning object, so a borrower has to hand out a copy: the temporary
        // would otherwise delete the handle that owned still holds.
        EXPECT_NE(CFont(handle).Detach().get(), handle);
    }
    EXPECT_TRUE(IsLiveGDIObject(handle));

    font.SetHeight(30);
    font.Attach(std::move(owned));
    EXPECT_EQ(font.GetHandle(), handle);
    // Attach takes the description from the handle: the 30 set before gives way to the handle's
    // own 0.
    EXPECT_EQ(font.GetHeight(), 0);
    font.Attach(nullptr);
    EXPECT_FALSE(IsLiveGDIObject(handle));
}

TEST(SharedFont, IsReleasedUnderTheDescriptionItWasAcquiredWith)
{
    CFontManager manager;
    CSharedFont small(manager), large(manager);
    small.SetHeight(10);
    large.SetHeight(20);
    const HFONT smallHandle = small.GetHandle();
    const HFONT largeHandle = large.GetHandle();
    {
        const auto clone = small.Clone();
        EXPECT_EQ(clone->GetHandle(), smallHandle);
        // The clone acquired its font at height 10. Released under 20 instead, it would cost large
        // its font.
        clone->SetHeight(20);
    }
    EXPECT_TRUE(IsLiveGDIObject(smallHandle));
    EXPECT_TRUE(IsLiveGDIObject(largeHandle));

    small.SetHeight(20);
    EXPECT_EQ(small.GetHandle(), largeHandle);
    EXPECT_FALSE(IsLiveGDIObject(smallHandle));
}

TEST(SharedFont, TheDefaultFontOutlivesItsClones)
{
    const HFONT handle = GetDefaultGUIFont().Clone()->GetHandle();
    EXPECT_TRUE(IsLiveGDIObject(handle));
    EXPECT_STRNE(GetDefaultGUIFont().GetFaceName(), "");
}

}  // namespace
}  // namespace Vireo::Graphics
