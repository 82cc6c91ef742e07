#pragma once

#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <optional>

namespace Vireo::SkinEngine {

/// The version of the skin language that this engine reads.
const char* GetSkinEngineVersion();

/// Turns a skin file into the widgets of a skin window, in two passes over the file. The pre-parse only gathers the
/// names that the skin asks for, so that the window's owner can publish them; the parse builds the MODEL section and
/// the UI elements. The root element SKIN sets up the window and the root of the widget tree, and its end finishes the
/// build. GUI thread only.
class CSkinUIFactory {
public:
    CSkinUIFactory(Core::IMessageLog& ioLog, CSkinParser& ioParser, ISkinWindow& ioWindow,
                   GUI::CResourcesManager& ioResources);
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;
    ~CSkinUIFactory();

    bool PreParse(const Core::CCharString& iPath);
    /// Pre-parses first, unless that was done since the last parse.
    bool Parse(const Core::CCharString& iPath);
    /// For after every load, whatever its outcome.
    void Reset();

    /// What the skin that shows costs; null when none shows.
    std::shared_ptr<const CSkinBudget> GetShownBudget() const { return mHandler.GetShownBudget(); }
    /// Where the skin that shows reports a growth that it refuses outside a collection's change.
    void SetGrowthReporter(std::function<void(CoreUtilities::CMemMessageLog&)> iReporter)
    {
        mHandler.SetGrowthReporter(std::move(iReporter));
    }

    bool OnOpenSkin(const IConstNamedAttributes& iGiven);
    bool OnCloseSkin();

private:
    /// What the window shows behind the widgets.
    struct SBackground {
        std::unique_ptr<Graphics::I2DGraphics> graphics;
        /// A picture that does not repeat gives the skin its size.
        Core::C2DSize naturalSize;
        bool repeats = true;
        /// Kept again at the size of the skin.
        bool stretched = false;
    };
    /// How the root cell takes its size: along an automatic side it follows its content, and with applySize it is fixed
    /// at the size along the others.
    struct SCellSize {
        Core::C2DSize size;
        bool autoWidth = false;
        bool autoHeight = false;
        bool applySize = true;
    };

    void RegisterSkinHandlers();

    // The steps of the opening of SKIN, in this order.
    bool OpenModel(const IConstNamedAttributes& iAttributes);
    void DescribeWindow(const IConstNamedAttributes& iAttributes);
    SBackground ReadBackground(const IConstNamedAttributes& iAttributes);
    SCellSize ReadSkinSize(const IConstNamedAttributes& iAttributes, const SBackground& iBackground) const;
    /// Light or not, the font and the text colour, set as the handler's state.
    SHandlerState ChooseState(const IConstNamedAttributes& iAttributes);
    /// Why a skin with light_mode="false" cannot give each of its widgets a window of its own, if it cannot.
    std::optional<Core::CCharString> FindWhyNotEachAWindow();
    /// The root cell, with the window as its widget; null when a publication failed.
    GUI::CBaseWidgetLayoutCell* CreateRootCell(const IConstNamedAttributes& iAttributes, const SCellSize& iSize);
    bool HostLightRoot(std::unique_ptr<Graphics::I2DGraphics> iBackground, const SCellSize& iSize);
    /// Sets the window's opacity, when the skin gives one, and returns it.
    float ReadOpacity(const IConstNamedAttributes& iAttributes);
    bool PublishWindowProperties(float iOpacity);

    Core::IMessageLog& mLog;
    CSkinParser& mParser;
    bool mPreParsed = false;
    ISkinWindow& mWindow;
    bool mLightRoot = false;
    CSkinUIElementsHandler mHandler;
};

}  // namespace Vireo::SkinEngine
