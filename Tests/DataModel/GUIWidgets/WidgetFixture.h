/*
 * Gives the widget tests a real window to work in, film strips whose frames can be told apart by
 * colour, and a check on gestures. The fixture ties a light widget root to a host window through
 * an adapter; tests hand widgets to Add, drive them with the mouse, and can watch the parameter
 * with the capture counter.
 */
#pragma once

#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vireo::Testing {

/// A film strip of frames one above the other, frame f in the colour that FrameColor gives.
inline std::unique_ptr<Graphics::ISharedImage> MakeStrip(const Core::C2DSize& iFrame, int iFrames)
{
    Graphics::CDIBBitmap bitmap(24, {iFrame.width, iFrame.height * iFrames});
    const auto pixels = bitmap.CreatePixelAccess();
    for (int y = 0; y < iFrame.height * iFrames; ++y)
        for (int x = 0; x < iFrame.width; ++x) {
            // Integer division turns the row into its frame: with frames 20 high, rows 200 to 219
            // belong to frame 10, which is painted red 40 and blue 245.
            const int frame = y / iFrame.height;
            pixels->SetPixel({x, y}, {static_cast<std::uint8_t>(frame * 4), 0, static_cast<std::uint8_t>(255 - frame)});
        }
    return bitmap.CreateSharedImage();
}

// Must keep to the same formula as the loop in MakeStrip. Red wraps to 0 at frame 64, but blue
// still falls by one, so the colours stay distinct for frames 0 to 255.
inline Graphics::CColor FrameColor(int iFrame)
{
    return {static_cast<std::uint8_t>(iFrame * 4), 0, static_cast<std::uint8_t>(255 - iFrame)};
}

/// The begins and ends of a parameter's captures, which must alternate.
class CCaptureBalance {
public:
    explicit CCaptureBalance(const IConstParam& iParam)
    {
        mConnections += iParam.GetBeginCaptureEventProvider().Connect([this] {
            // Tested before the count moves, and never set back to true, so one nested begin
            // spoils the result for good.
            mAlternates = mAlternates && mOpen == 0;
            ++mOpen;
            ++mBegun;
        });
        mConnections += iParam.GetEndCaptureEventProvider().Connect([this] {
            mAlternates = mAlternates && mOpen == 1;
            --mOpen;
            ++mEnded;
        });
    }

    int GetOpen() const { return mOpen; }
    bool Alternates() const { return mAlternates; }
    /// Begins, then ends, since the last call.
    std::pair<int, int> Take() { return {std::exchange(mBegun, 0), std::exchange(mEnded, 0)}; }

private:
    int mOpen = 0;
    int mBegun = 0;
    int mEnded = 0;
    bool mAlternates = true;
    Core::CConnections mConnections;
};

/// A white root of 300 by 200 pixels in a host window, into which the tests put the widgets.
class CWidgetTest : public testing::Test {
protected:
    CWidgetTest()
    {
        mRoot.SetSize({300, 200});
        mAdapter->Create(mHost.GetWidget());
        PumpMessages();
    }
    // The children go while the root, the adapter and the window still exist.
    ~CWidgetTest() override { mRoot.DeleteChildren(); }

    template <class TWidget>
    TWidget& Add(std::unique_ptr<TWidget> iWidget, const Core::C2DRectangle& iBounds)
    {
        // The reference is taken before the pointer is moved away; the root owns the widget from
        // then on.
        TWidget& added = *iWidget;
        added.SetPosition(iBounds.GetPosition());
        // A width of zero leaves the widget the size it already has.
        if (iBounds.GetSize().width > 0)
            added.SetSize(iBounds.GetSize());
        mRoot.AddChild(std::move(iWidget));
        PumpMessages();
        return added;
    }

    // The order matters: the adapter takes the root and the mouse takes the window's handle, so
    // both are built later and destroyed earlier.
    CHostWindow mHost{{300, 200}};
    GUI::TLightWidget<Graphics::CColorDrawer> mRoot{Graphics::kWhite};
    std::unique_ptr<GUI::CLightWidgetAdapter> mAdapter = std::make_unique<GUI::CLightWidgetAdapter>(mRoot);
    CMouse mMouse{mHost.GetHandle()};
};

}  // namespace Vireo::Testing
