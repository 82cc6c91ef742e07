#include "Vireo/GUI/Light/RecursiveGraphics.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/GUI/Native/NativeObject.h"
#include "Vireo/Graphics/GDI/Region.h"

namespace Vireo::GUI {

using namespace Graphics;

namespace {

constexpr int kOpaque = 255;
constexpr int kImageBitsPerPixel = 32;

}  // namespace

Core::IEventProvider& CRecursiveGraphics::GetSizeChangedEventProvider() const
{
    return mWidget.GetGraphics().GetSizeChangedEventProvider();
}

void CRecursiveGraphics::SetBuffered(bool iBuffered)
{
    // The image of a widget that is merely translucent holds only what was last painted, so it goes either way.
    if (std::exchange(mBuffered, iBuffered) != iBuffered)
        mImage.reset();
}

bool CRecursiveGraphics::IsPending(const C2DRectangle& iArea) const
{
    return !mPending.IsEmpty() && Core::IntersectRectangles(mPending, iArea) == iArea;
}

void CRecursiveGraphics::MarkPending(const C2DRectangle& iArea)
{
    // One rectangle that was truly invalidated, the larger: a union of two would claim what lies between them.
    const auto area = [](const C2DRectangle& iRectangle) { return std::int64_t{iRectangle.width} * iRectangle.height; };
    if (area(iArea) > area(mPending))
        mPending = iArea;
}

void CRecursiveGraphics::Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const
{
    if (!mWidget.IsVisible())
        return;
    // A draw for a part only, as behind a child window, forgets too much, which costs an invalidation, never a paint.
    mPending = {};

    const C2DRectangle bounds(GetSize());
    std::optional<CSimple2DRegion> everything;
    const ISimple2DRegion& region = iUpdateRegion && !mBuffered ? *iUpdateRegion : everything.emplace(bounds);
    const CSavedDrawState saved(ioSurface);
    ioSurface.IntersectClip(region.GetBoundingBox());

    const auto alpha = Core::ToInt<std::uint8_t>(ClampOpacity(mWidget.GetOpacity()) * kOpaque + 0.5f);
    if (!mBuffered && alpha == kOpaque) {
        mImage.reset();
        return DrawTree(ioSurface, region);
    }

    UpdateImage(region);
    const C2DRectangle box = iUpdateRegion ? iUpdateRegion->GetIntersectionBox(bounds) : bounds;
    if (IsTransparent())
        ioSurface.BlendBitmap(*mImage, box.GetPosition(), box.GetPosition(), box.GetSize(), alpha);
    else
        ioSurface.DrawBitmap(*mImage, box.GetPosition(), box.GetPosition(), box.GetSize());
}

void CRecursiveGraphics::UpdateImage(const ISimple2DRegion& iRegion) const
{
    if (!mImage || mImage->GetSize() != GetSize()) {
        mImage.emplace(kImageBitsPerPixel, GetSize());
        mImageIsCurrent = false;
    }
    if (mImageIsCurrent)
        return;

    const auto surface = mImage->CreateDrawSurface();
    if (!surface)
        return;
    if (IsTransparent())
        mImage->Clear();
    // Set first, so that an invalidation made while drawing is not lost.
    mImageIsCurrent = mBuffered;
    DrawTree(*surface, iRegion);
}

void CRecursiveGraphics::DrawTree(IDrawSurface& ioSurface, const ISimple2DRegion& iRegion) const
{
    mWidget.GetGraphics().Draw(ioSurface, &iRegion);

    const C2DRectangle updateBox = iRegion.GetBoundingBox();
    for (auto children = mWidget.CreateChildrenIterator(); !children->IsEnd(); children->MoveNext()) {
        ILightWidget& child = children->GetValue();
        const C2DPoint position = child.GetPosition();
        const C2DRectangle overlap = Core::IntersectRectangles(updateBox, {position, child.GetSize()});
        if (!child.IsVisible() || overlap.IsEmpty())
            continue;
        const auto childRegion = iRegion.Clone();
        childRegion->Intersect(overlap);
        if (childRegion->IsEmpty())
            continue;
        childRegion->Offset(-position);
        ioSurface.OffsetOrigin(position);
        child.GetRecursiveGraphics().Draw(ioSurface, childRegion.get());
        ioSurface.OffsetOrigin(-position);
    }
}

bool CRecursiveGraphics::HitTest(const C2DPoint& iPoint) const
{
    if (mWidget.GetGraphics().HitTest(iPoint))
        return true;
    for (auto children = mWidget.CreateChildrenIterator(); !children->IsEnd(); children->MoveNext()) {
        ILightWidget& child = children->GetValue();
        if (child.GetRecursiveGraphics().HitTest(iPoint - child.GetPosition()))
            return true;
    }
    return false;
}

}  // namespace Vireo::GUI
