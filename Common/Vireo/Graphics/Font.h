/*
 * Describes a font by plain properties and tells listeners when they change. CFontDescription
 * stores the values, and its setters go through Change, which compares, stores and then notifies.
 * Whole descriptions pass through ReadProperties, so one can be copied from or compared with
 * another implementation of IFontDescription. IFont adds cloning and a GDI handle whose life ends
 * with the next property change.
 */
#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/Core/EventProvider.h"
#include "Vireo/Graphics/NativeHandles.h"

#include <memory>

namespace Vireo::Graphics {

enum class EFontQuality { kDefault, kAntiAliased, kClearType, kNotAntiAliased };

// On the scale of Windows font weights, which runs up to 1000.
inline constexpr int kNormalFontWeight = 400;
inline constexpr int kBoldFontWeight = 700;

class IFontDescription {
public:
    virtual ~IFontDescription() = default;

    virtual void SetFaceName(const char* iName) = 0;
    /// Never null.
    virtual const char* GetFaceName() const = 0;
    /// The average width of a character; 0 leaves it to the system.
    virtual void SetWidth(int iWidth) = 0;
    virtual int GetWidth() const = 0;
    /// Of a line when positive, of a character when negative.
    virtual void SetHeight(int iHeight) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetQuality(EFontQuality iQuality) = 0;
    virtual EFontQuality GetQuality() const = 0;
    virtual void SetWeight(int iWeight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool iItalic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool iUnderline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool iStrikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    /// Degrees, counter-clockwise.
    virtual void SetAngle(float iAngle) = 0;
    virtual float GetAngle() const = 0;
};

// The inheritance is virtual so that a class deriving from both IFont and CFontDescription has a
// single IFontDescription, whose functions CFontDescription then implements.
class IFont : public virtual IFontDescription {
public:
    virtual std::unique_ptr<IFont> Clone() const = 0;
    /// Made on demand, and valid until a property changes or the font dies.
    virtual HFONT GetHandle() const = 0;
};

class CFontDescription : public virtual IFontDescription {
public:
    CFontDescription() = default;
    // Copies the properties but not mChanged: listeners of the original hear nothing from the
    // copy. Assignment differs, as it keeps the target's own listeners and notifies them of a
    // difference.
    CFontDescription(const CFontDescription& iOther) : mProperties(iOther.mProperties) {}
    explicit CFontDescription(const IFontDescription& iOther) : mProperties(ReadProperties(iOther)) {}
    CFontDescription& operator=(const CFontDescription& iOther);

    /// Notifies once, if anything differs.
    void Assign(const IFontDescription& iOther) { Change(mProperties, ReadProperties(iOther)); }
    // Goes through Change as a whole, so several properties falling back to their defaults give
    // one event, and a description already at its defaults gives none.
    void Reset() { Change(mProperties, SProperties()); }
    bool IsEqual(const IFontDescription& iOther) const { return mProperties == ReadProperties(iOther); }
    bool operator==(const CFontDescription& iOther) const { return mProperties == iOther.mProperties; }
    Core::IEventProvider& GetChangedEventProvider() const { return mChanged; }

    // The text is wrapped first so that Change compares two strings, not two pointers.
    void SetFaceName(const char* iName) override { Change(mProperties.faceName, Core::CCharString(iName)); }
    const char* GetFaceName() const override { return mProperties.faceName.GetText(); }
    void SetWidth(int iWidth) override { Change(mProperties.width, iWidth); }
    int GetWidth() const override { return mProperties.width; }
    void SetHeight(int iHeight) override { Change(mProperties.height, iHeight); }
    int GetHeight() const override { return mProperties.height; }
    void SetQuality(EFontQuality iQuality) override { Change(mProperties.quality, iQuality); }
    EFontQuality GetQuality() const override { return mProperties.quality; }
    void SetWeight(int iWeight) override { Change(mProperties.weight, iWeight); }
    int GetWeight() const override { return mProperties.weight; }
    void SetItalic(bool iItalic) override { Change(mProperties.italic, iItalic); }
    bool IsItalic() const override { return mProperties.italic; }
    void SetUnderline(bool iUnderline) override { Change(mProperties.underline, iUnderline); }
    bool IsUnderline() const override { return mProperties.underline; }
    void SetStrikeOut(bool iStrikeOut) override { Change(mProperties.strikeOut, iStrikeOut); }
    bool IsStrikeOut() const override { return mProperties.strikeOut; }
    /// An angle that is not finite is taken as 0.
    void SetAngle(float iAngle) override;
    float GetAngle() const override { return mProperties.angle; }

private:
    // A new property needs a place here, in ReadProperties and in the interface. If ReadProperties
    // leaves it out, Assign resets it to its default and IsEqual compares against that default.
    struct SProperties {
        Core::CCharString faceName;
        int width = 0;
        int height = 0;
        EFontQuality quality = EFontQuality::kAntiAliased;
        int weight = kNormalFontWeight;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        float angle = 0;

        bool operator==(const SProperties&) const = default;
    };

    static SProperties ReadProperties(const IFontDescription& iDescription);

    // Serves single properties and the whole structure alike. Equal values return early, which
    // keeps listeners from discarding what they derived from the font for nothing.
    template <class T>
    void Change(T& ioProperty, const T& iValue)
    {
        if (ioProperty == iValue)
            return;
        // Stored before the event goes out, so that a listener that reads the description sees the
        // new value.
        ioProperty = iValue;
        mChanged.Notify();
    }

    SProperties mProperties;
    // Mutable because the const getter hands out a provider that can be changed: listening does
    // not alter the description.
    mutable Core::CEventProvider mChanged;
};

}  // namespace Vireo::Graphics
