#pragma once

#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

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
    void RegisterSkinHandlers();
    bool PublishWindowProperties(const IConstNamedAttributes& iAttributes, float iOpacity);

    Core::IMessageLog& mLog;
    CSkinParser& mParser;
    bool mPreParsed = false;
    ISkinWindow& mWindow;
    bool mLightRoot = false;
    CSkinUIElementsHandler mHandler;
};

}  // namespace Vireo::SkinEngine
