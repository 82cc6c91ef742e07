#pragma once

#include "Vireo/Graphics/Font.h"
#include "Vireo/Graphics/GDI/Handles.h"

namespace Vireo::Graphics {

/// The default description for null, or for a handle that cannot be read.
CFontDescription ReadFontDescription(HFONT iHandle);
TGDIObject<HFONT> CreateFontHandle(const IFontDescription& iDescription);

/// A font with a handle to itself.
class CFont : public CFontDescription, public IFont {
public:
    explicit CFont(const IFontDescription& iDescription) : CFontDescription(iDescription) {}
    CFont(const CFont& iOther) : IFontDescription(), CFontDescription(iOther), IFont() {}
    /// Borrows the font of a control or a device context: the handle is never deleted.
    explicit CFont(HFONT iBorrowed);
    CFont& operator=(const CFont&) = delete;

    /// Takes the handle over, with its description.
    void Attach(TGDIObject<HFONT> iHandle);
    /// Afterwards the font has no handle until a property changes.
    TGDIObject<HFONT> Detach();

    std::unique_ptr<IFont> Clone() const override { return std::make_unique<CFont>(*this); }
    HFONT GetHandle() const override;

private:
    mutable TGDIObject<HFONT> mOwned;
    mutable HFONT mBorrowed = nullptr;
    mutable bool mOutOfDate = true;
    Core::CConnection mOnChanged = GetChangedEventProvider().Connect([this] { mOutOfDate = true; });
};

}  // namespace Vireo::Graphics
