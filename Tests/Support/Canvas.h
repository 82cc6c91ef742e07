/*
 * Makes pictures and drawing targets in memory and reads back what was drawn. A painter function
 * or a single colour fills a 32-bit bitmap, from which a shared image is created. The canvas pairs
 * a bitmap with a drawing surface made from it: drawing goes through the surface, and the reading
 * methods look at the pixels of the surface's bitmap afterwards.
 */
#pragma once

#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GraphicsPrinters.h"
#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

namespace Vireo::Testing {

inline constexpr Graphics::CColor kRed{255, 0, 0};
inline constexpr Graphics::CColor kGreen{0, 255, 0};
inline constexpr Graphics::CColor kBlue{0, 0, 255};

// Writes the painter's values straight into the rows as 32-bit pixels, so the bitmap must have 32
// bits per pixel.
inline void PaintBitmap(Graphics::IBitmap& ioBitmap, const PixelPainter& iPainter)
{
    const Graphics::CPixelBuffer pixels(ioBitmap);
    for (int y = 0; y < pixels.GetBounds().height; ++y) {
        int x = 0;
        for (std::uint32_t& pixel : pixels.GetRow32(y))
            pixel = iPainter(x++, y);
    }
}

/// A 32-bit picture without a file.
inline std::unique_ptr<Graphics::ISharedImage> MakeImage(const Core::C2DSize& iSize, const PixelPainter& iPainter)
{
    Graphics::CDIBBitmap bitmap(32, iSize);
    PaintBitmap(bitmap, iPainter);
    return bitmap.CreateSharedImage();
}

inline std::unique_ptr<Graphics::ISharedImage> MakeImage(const Core::C2DSize& iSize, const Graphics::CColor& iColor)
{
    return MakeImage(iSize, [=](int, int) { return Graphics::ToPixel32(iColor); });
}

/// A real DIB section with its surface, to draw on and to read back. It starts as transparent black.
class CCanvas {
public:
    explicit CCanvas(const Core::C2DSize& iSize, int iBitsPerPixel = 32)
        : mBitmap(iBitsPerPixel, iSize), mSurface(mBitmap.CreateDrawSurface())
    {}

    Graphics::IDrawSurface& GetSurface() const { return *mSurface; }
    Graphics::IDrawSurface* operator->() const { return mSurface.get(); }

    void Draw(const Graphics::I2DDrawer& iDrawer, const Graphics::ISimple2DRegion* iRegion = nullptr) const
    {
        iDrawer.Draw(*mSurface, iRegion);
    }

    // Reaches only as far as the surface's clip box, so a clip that is still set limits it. The
    // fill colour stays set on the surface afterwards.
    void Fill(const Graphics::CColor& iColor) const
    {
        mSurface->SetFillColor(iColor);
        mSurface->FillRectangle(mSurface->GetClipBox());
    }

    Graphics::CColor GetColor(int iX, int iY) const { return GetPixels().GetPixel({iX, iY}); }
    /// 0xAARRGGBB, on a 32-bit canvas.
    std::uint32_t GetPixel(int iX, int iY) const { return GetPixels().GetRow32(iY)[iX]; }

    /// The positions of the pixels of any other colour, row by row.
    std::vector<Core::C2DPoint> FindPixelsOtherThan(const Graphics::CColor& iBackground = {}) const
    {
        const Graphics::CPixelBuffer pixels = GetPixels();
        std::vector<Core::C2DPoint> found;
        for (int y = 0; y < pixels.GetBounds().height; ++y) {
            for (int x = 0; x < pixels.GetBounds().width; ++x) {
                if (pixels.GetPixel({x, y}) != iBackground)
                    found.push_back({x, y});
            }
        }
        return found;
    }

    /// The box around those pixels.
    Core::C2DRectangle GetDrawnBox(const Graphics::CColor& iBackground = {}) const
    {
        const auto found = FindPixelsOtherThan(iBackground);
        // Without a drawn pixel there is no first or last one to take the corners from.
        if (found.empty())
            return {};
        // The pixels were found row by row, so the first and the last already hold the smallest
        // and the largest y; only x needs a search. Pixels at (5, 1) and (2, 3) give the corners
        // (2, 1) and (5, 3).
        const auto [left, right] = std::ranges::minmax(found, {}, &Core::C2DPoint::x);
        return Core::C2DRectangle::FromCorners({left.x, found.front().y}, {right.x, found.back().y});
    }

private:
    // Makes a new pixel buffer at each call, so a loop over many pixels should take it once, as
    // FindPixelsOtherThan does.
    Graphics::CPixelBuffer GetPixels() const { return Graphics::CPixelBuffer(*mSurface->GetBitmap()); }

    // Declared before the surface, which is created from it, so that it is built first and
    // destroyed last.
    Graphics::CDIBBitmap mBitmap;
    std::unique_ptr<Graphics::IDrawSurface> mSurface;
};

}  // namespace Vireo::Testing
