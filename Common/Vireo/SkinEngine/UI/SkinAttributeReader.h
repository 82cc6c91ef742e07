#pragma once

#include "Vireo/GUI/Resources/ResourcesManager.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"
#include "Vireo/SkinEngine/UI/SkinBuildBudget.h"
#include "Vireo/SkinEngine/UI/SkinContextStack.h"

#include <functional>
#include <memory>
#include <span>

namespace Vireo::GUI::Widgets {
class CTooltipBase;
}  // namespace Vireo::GUI::Widgets

namespace Vireo::SkinEngine {

/// Reads the attributes that elements of every family share: colours, fonts and the text context, text drawing,
/// cursors, tooltips and pictures. Each font and picture is charged to the build's budget before it is made, under the
/// name of the element being built; the budget logs a charge that it refuses. GUI thread only.
class CSkinAttributeReader {
public:
    using Attributes = IConstNamedAttributes;

    CSkinAttributeReader(Core::IMessageLog& ioLog, CSkinParser& ioParser, GUI::CResourcesManager& ioResources,
                         CSkinContextStack& ioContext)
        : mLog(ioLog), mParser(ioParser), mResources(ioResources), mContext(ioContext)
    {}
    /// The budget that fonts and pictures are charged to, and the account of the element's own costs, such as its
    /// cursor's, given back with it; the builder gives the ones it holds, whenever they change.
    void SetBudget(std::shared_ptr<CSkinBuildBudget> ioBudget, std::shared_ptr<CSkinBudgetAccount> ioAccount)
    {
        mBudget = std::move(ioBudget);
        mAccount = std::move(ioAccount);
    }

    /// A "#RRGGBB" colour, else the default.
    static Graphics::CColor ReadColor(const Attributes& iAttributes, const char* iName, Graphics::CColor iDefault);
    static void ReadFontAttributes(const Attributes& iAttributes, Graphics::IFontDescription& ioFont);
    /// The font and text colour of the current element, from those it inherits; false when the font does not fit.
    bool ReadTextAttributes(const Attributes& iAttributes);
    /// Brings a font larger than a window shows back to the limit, with a warning, and charges its glyphs; false when
    /// they do not fit.
    bool BoundFont(Graphics::IFontDescription& ioFont, const Attributes& iAttributes);
    bool ApplyTextDrawerAttributes(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes);
    /// A cursor of the system by its name, or one from a file; null, with a warning, for one that cannot be had.
    std::unique_ptr<GUI::ICursor> ReadCursorAttribute(const Attributes& iAttributes);
    /// What to apply once the tip's window exists.
    std::function<void()> ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& ioTooltip, const Attributes& iAttributes);

    /// The picture named by the joined parts, with its mouse mask; whether an alpha mask goes with it. Nothing when
    /// it does not fit.
    bool LoadImageAttribute(const Attributes& iAttributes, const CSkinParser::NameParts& iParts,
                            std::unique_ptr<Graphics::ISharedImage>& oImage,
                            std::unique_ptr<Graphics::ISharedBitmap>& oMouseMask);
    /// Whether the picture file may be decoded into the skin's memory, charged once under the key.
    bool ChargePicture(const Core::CCharString& iKey, const Core::CCharString& iFile, int iBitsPerPixel,
                       const Attributes& iAttributes);
    /// Into a slot of the catalog; whether a picture was found.
    bool LoadCatalogImage(Graphics::CImageCatalog& ioCatalog, int iIndex, const Attributes& iAttributes,
                          const CSkinParser::NameParts& iParts);

    /// The suffixes of the state pictures, with the index of each state: the plain picture first.
    using StateSuffixes = std::span<const std::pair<const char*, int>>;
    static constexpr std::pair<const char*, int> kPushableStates[] = {
        {"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
    static constexpr std::pair<const char*, int> kInactiveStates[] = {{"", 1}, {"_disabled", 0}};
    /// The state pictures, named after the base, into graphics that take them by state.
    template <class TGraphics>
    void LoadStateImages(TGraphics& ioGraphics, const Attributes& iAttributes, const char* iBase,
                         StateSuffixes iStates = kPushableStates);

private:
    const char* GetElementName() const { return mContext.GetElementName(); }
    const Graphics::IFont& GetTooltipDefaultFont();

    Core::IMessageLog& mLog;
    CSkinParser& mParser;
    GUI::CResourcesManager& mResources;
    CSkinContextStack& mContext;
    std::shared_ptr<CSkinBuildBudget> mBudget;
    std::shared_ptr<CSkinBudgetAccount> mAccount;
    std::unique_ptr<Graphics::IFont> mTooltipDefaultFont;
};

template <class TGraphics>
void CSkinAttributeReader::LoadStateImages(TGraphics& ioGraphics, const Attributes& iAttributes, const char* iBase,
                                           StateSuffixes iStates)
{
    for (const auto& [suffix, state] : iStates) {
        CSkinParser::NameParts parts{iBase};
        if (*suffix)
            parts.push_back(suffix);
        std::unique_ptr<Graphics::ISharedImage> image;
        std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
        const bool alpha = LoadImageAttribute(iAttributes, parts, image, mouseMask);
        if (!image)
            continue;
        if (alpha)
            ioGraphics.SetStateAlphaImage(state, *image, mouseMask.get());
        else
            ioGraphics.SetStateImage(state, *image, mouseMask.get());
    }
}

}  // namespace Vireo::SkinEngine
