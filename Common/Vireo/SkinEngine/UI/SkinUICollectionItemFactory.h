#pragma once

#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/SkinEngine/UI/GUISkinData.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

namespace Vireo::SkinEngine {

/// What one item of a UI collection built: its widgets, cells and model objects, in a skin data of its own whose model
/// registers its objects in the parent's.
class CSkinUICollectionItem final : public ISkinCollectionItem {
public:
    CSkinUICollectionItem(ISkinUI& ioParent, GUI::CResourcesManager& ioResources,
                          const Serialization::CMemDataObject& iParserState);
    ~CSkinUICollectionItem() override;

    /// The item's objects leave the parent's model, and its widgets and cells the tree.
    void Disconnect() override;
    CGUISkinData& GetSkinData() { return mSkinData; }
    CSkinUIElementsHandler& GetHandler() { return mHandler; }
    CSkinParser& GetParser() { return mParser; }
    CoreUtilities::CMemMessageLog& GetLog() { return mLog; }
    /// Where the next item goes in the collection's parent cell and table: after this one.
    const Layout::ILayoutCell* GetLastCell() const { return mLastCell; }
    const Layout::ITableLayoutRow* GetLastRow() const { return mLastRow; }
    void StoreEnd(const Layout::ILayoutCell* iCell, const Layout::ITableLayoutRow* iRow)
    {
        mLastCell = iCell;
        mLastRow = iRow;
    }

private:
    ISkinUI& mParent;
    CoreUtilities::CMemMessageLog mLog;
    CGUISkinData mSkinData;
    CSkinParser mParser;
    CSkinUIElementsHandler mHandler;
    const Layout::ILayoutCell* mLastCell = nullptr;
    const Layout::ITableLayoutRow* mLastRow = nullptr;
};

/// Builds each item of a UI collection by replaying the recorded content in the widget context of the collection's
/// element. During the build of the skin the items' windows wait with the others; later ones open at once.
class CSkinUICollectionItemFactory final : public ISkinCollectionItemFactory {
public:
    /// The parent is the top-level skin's data, however deep the collection lies.
    CSkinUICollectionItemFactory(ISkinUI& ioParent, std::unique_ptr<IParsedTemplate> iContent,
                                 GUI::CResourcesManager& ioResources, SHandlerState iState,
                                 CSkinParser::CPublicState& iParserState, std::shared_ptr<CSkinBuildBudget> ioBudget);
    ~CSkinUICollectionItemFactory() override;

    /// Null opens the windows of new items at once.
    void SetWidgetOpenList(ISkinWidgetOpenList* ioList) { mOpenList = ioList; }
    /// When the element of another collection stands just before this one's, with nothing between them, this one's
    /// items go after that one's, so that both keep the order of the document. Either may go first.
    void FollowItemsOf(CSkinUICollectionItemFactory& ioPrevious);
    /// Whether the items of both go in at the same place of the same cell.
    bool SharesPlaceWith(const CSkinUICollectionItemFactory& iOther) const;

    int GetCount() const override { return static_cast<int>(mItems.size()); }
    void BeginItemsChange(int iDelta) override;
    void CreateItem(int iIndex, const IConstNamedAttributes& iAttributes) override;
    void RemoveItem(int iIndex) override;
    ISkinCollectionItem* GetItem(int iIndex) const override;
    void EndItemsChange(int iDelta) override;
    void HoldLayout(bool iHold) override;

private:
    /// Where a new item goes, after the last item before iIndex, else after the items of the collection before.
    /// False when nothing stands before it: it goes where the collection's element stands.
    bool FindPlaceBefore(int iIndex, SHandlerState& ioState) const;

    std::vector<std::unique_ptr<CSkinUICollectionItem>> mItems;
    ISkinUI& mParent;
    std::unique_ptr<IParsedTemplate> mContent;
    GUI::CResourcesManager& mResources;
    SHandlerState mState;
    Serialization::CMemDataObject mParserState;
    /// Whether the collection's parent cell laid itself out before the first hold.
    bool mSavedLayout = false;
    int mLayoutHolds = 0;
    ISkinWidgetOpenList* mOpenList = nullptr;
    /// Beyond it, slots stay empty.
    std::shared_ptr<CSkinBuildBudget> mBudget;
    /// What a change of the items refuses once the skin shows, shown once at its end.
    CoreUtilities::CMemMessageLog mChangeLog;
    /// The collections whose elements stand just before and after this one's at the same place.
    CSkinUICollectionItemFactory* mPrevious = nullptr;
    CSkinUICollectionItemFactory* mNext = nullptr;
};

}  // namespace Vireo::SkinEngine
