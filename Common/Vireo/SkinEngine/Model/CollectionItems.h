#pragma once

#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"

#include <memory>

namespace Vireo::SkinEngine {

/// The objects that one item of a MODEL collection built, in a model of its own. They are registered in the parent
/// model too, and leave it when the item is disconnected.
class CSkinModelCollectionItem final : public ISkinCollectionItem {
public:
    explicit CSkinModelCollectionItem(ISkinModel& ioParent);
    ~CSkinModelCollectionItem() override;

    void Disconnect() override;
    CSkinModel& GetModel() { return mModel; }
    /// What the item and its objects took from the skin's budget, given back when the item goes.
    CSkinBudgetAccount& GetBudget() { return mBudget; }

private:
    ISkinModel& mParent;
    CSkinModel mModel;
    CSkinBudgetAccount mBudget;
};

/// Builds each item of a MODEL collection by replaying the recorded content, with the item's attributes, through a
/// parser and a MODEL factory of its own. What an item logs is dropped, but for what the budget refuses.
class CSkinModelCollectionItemFactory final : public ISkinCollectionItemFactory {
public:
    /// The skin's budget counts the items of all its collections, however they nest; beyond it, an item is not built
    /// and its slot stays empty.
    CSkinModelCollectionItemFactory(ISkinModel& ioTarget, std::unique_ptr<IParsedTemplate> iContent,
                                    CSkinParser::CPublicState& iParserState, std::shared_ptr<CSkinBudget> ioBudget);
    ~CSkinModelCollectionItemFactory() override;

    int GetCount() const override { return static_cast<int>(mItems.size()); }
    void BeginItemsChange(int iDelta) override;
    void CreateItem(int iIndex, const IConstNamedAttributes& iAttributes) override;
    void RemoveItem(int iIndex) override;
    ISkinCollectionItem* GetItem(int iIndex) const override;
    void EndItemsChange(int iDelta) override;
    /// Model objects have no layout.
    void HoldLayout(bool) override {}

private:
    std::vector<std::unique_ptr<CSkinModelCollectionItem>> mItems;
    ISkinModel& mTarget;
    std::unique_ptr<IParsedTemplate> mContent;
    Serialization::CMemDataObject mParserState;
    std::shared_ptr<CSkinBudget> mBudget;
    /// What the budget refuses during a change.
    CoreUtilities::CMemMessageLog mChangeLog;
};

}  // namespace Vireo::SkinEngine
