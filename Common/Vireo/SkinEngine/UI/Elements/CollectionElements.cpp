#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <algorithm>
#include <ranges>

// The UI side of COLLECTION and FOREACH: the recorded content is built once per item.
namespace Vireo::SkinEngine {

bool CSkinUIElementsHandler::OnOpenCollection(const Attributes& iAttributes)
{
    return mModelFactory.OnOpenCollection(iAttributes);
}

bool CSkinUIElementsHandler::OnOpenForEach(const Attributes& iAttributes)
{
    return mModelFactory.OnOpenForEach(iAttributes);
}

bool CSkinUIElementsHandler::CloseCollectionElement()
{
    std::unique_ptr<IParsedTemplate> content = mParser.StopRecordingContent();
    CSkinCollectionBase* const pending = mModelFactory.TakePendingCollection();
    if (!content || !pending)
        return true;
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(mParentSkinData ? *mParentSkinData : mSkinData,
                                                                  std::move(content), mResources, CaptureCurrentState(),
                                                                  mParser.GetPublicState(), mBudget);
    factory->SetWidgetOpenList(mOpenList ? mOpenList : this);
    // Items are built once the whole skin is read: a collection right after another would put its items first.
    const auto previous = std::ranges::find_if(mItemFactories | std::views::reverse,
                                               [&](const auto* iOther) { return factory->SharesPlaceWith(*iOther); });
    if (previous != (mItemFactories | std::views::reverse).end())
        factory->FollowItemsOf(**previous);
    mItemFactories.push_back(factory.get());
    pending->SetItemFactory(std::move(factory));
    return true;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::CollectionElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"COLLECTION", &H::OnOpenCollection, &H::CloseCollectionElement, EElementKind::kModel},
        {"FOREACH", &H::OnOpenForEach, &H::CloseCollectionElement, EElementKind::kModel},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
