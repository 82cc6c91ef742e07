/*
 * Converts between font descriptions and GDI fonts, and creates a CFont's handle only when it is
 * asked for. The changed event marks the handle as out of date, and the next GetHandle builds a
 * new one from the description. The handle in use is either borrowed or owned: mBorrowed wins
 * while it is set, and creating or attaching a handle clears it.
 */
#include "Vireo/Graphics/GDI/Font.h"

#include "Vireo/Core/Numbers.h"

#include <windows.h>
#include <string_view>
#include <utility>

namespace Vireo::Graphics {
namespace {

constexpr float kTenthsPerDegree = 10;

constexpr std::pair<EFontQuality, BYTE> kQualities[] = {
    {EFontQuality::kAntiAliased, ANTIALIASED_QUALITY},
    {EFontQuality::kClearType, CLEARTYPE_QUALITY},
    {EFontQuality::kNotAntiAliased, NONANTIALIASED_QUALITY},
};

BYTE ToNativeQuality(EFontQuality iQuality)
{
    for (const auto& [quality, native] : kQualities) {
        if (quality == iQuality)
            return native;
    }
    return DEFAULT_QUALITY;
}

// A quality outside the table, such as DRAFT_QUALITY, reads as kDefault and is therefore written
// back as DEFAULT_QUALITY.
EFontQuality FromNativeQuality(BYTE iNative)
{
    for (const auto& [quality, native] : kQualities) {
        if (native == iNative)
            return quality;
    }
    return EFontQuality::kDefault;
}

}  // namespace

CFontDescription ReadFontDescription(HFONT iHandle)
{
    CFontDescription description;
    LOGFONTA font{};
    if (!iHandle || GetObjectA(iHandle, sizeof font, &font) == 0)
        return description;

    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    description.SetFaceName(font.lfFaceName);
    description.SetWidth(font.lfWidth);
    description.SetHeight(font.lfHeight);
    description.SetQuality(FromNativeQuality(font.lfQuality));
    description.SetWeight(font.lfWeight);
    description.SetItalic(font.lfItalic != 0);
    description.SetUnderline(font.lfUnderline != 0);
    description.SetStrikeOut(font.lfStrikeOut != 0);
    description.SetAngle(static_cast<float>(font.lfEscapement) / kTenthsPerDegree);
    return description;
}

TGDIObject<HFONT> CreateFontHandle(const IFontDescription& iDescription)
{
    const int angle = Core::ToInt(iDescription.GetAngle() * kTenthsPerDegree + 0.5f);
    LOGFONTA font{.lfHeight = iDescription.GetHeight(),
                  .lfWidth = iDescription.GetWidth(),
                  .lfEscapement = angle,
                  .lfOrientation = angle,
                  .lfWeight = iDescription.GetWeight(),
                  .lfItalic = iDescription.IsItalic(),
                  .lfUnderline = iDescription.IsUnderline(),
                  .lfStrikeOut = iDescription.IsStrikeOut(),
                  .lfCharSet = ANSI_CHARSET,
                  .lfOutPrecision = OUT_STRING_PRECIS,
                  .lfClipPrecision = CLIP_STROKE_PRECIS,
                  .lfQuality = ToNativeQuality(iDescription.GetQuality())};
    // Copies at most 31 characters and writes no terminator; the zeroed rest of lfFaceName ends
    // the name.
    std::string_view(iDescription.GetFaceName()).copy(font.lfFaceName, LF_FACESIZE - 1);
    return TGDIObject<HFONT>(CreateFontIndirectA(&font));
}

CFont::CFont(HFONT iBorrowed)
    : CFontDescription(ReadFontDescription(iBorrowed)), mBorrowed(iBorrowed), mOutOfDate(false)
{}

void CFont::Attach(TGDIObject<HFONT> iHandle)
{
    Assign(ReadFontDescription(iHandle.get()));
    mOwned = std::move(iHandle);
    mBorrowed = nullptr;
    // Comes last in case Assign raises the changed event, which would set the flag and make
    // GetHandle replace the attached font.
    mOutOfDate = false;
}

TGDIObject<HFONT> CFont::Detach()
{
    // A borrowed handle is not ours to give away.
    if (mBorrowed)
        mOutOfDate = true;
    GetHandle();
    return std::move(mOwned);
}

HFONT CFont::GetHandle() const
{
    if (std::exchange(mOutOfDate, false)) {
        // Deletes the handle owned before, so one from an earlier GetHandle must not be kept
        // across a property change. A borrowed one is only forgotten.
        mOwned = CreateFontHandle(*this);
        mBorrowed = nullptr;
    }
    return mBorrowed ? mBorrowed : mOwned.get();
}

}  // namespace Vireo::Graphics
