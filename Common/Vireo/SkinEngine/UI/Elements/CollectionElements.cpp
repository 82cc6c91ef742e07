#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <algorithm>
#include <ranges>

// The UI side of COLLECTION and FOREACH: the recorded content is built once per item.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

static bool OnOpenCollection(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return ioBuild.model.OnOpenCollection(iAttributes);
}

static bool OnOpenForEach(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return ioBuild.model.OnOpenForEach(iAttributes);
}

/// The close of COLLECTION and of FOREACH: the collection gets the factory of its items.
static bool CloseCollectionElement(SBuilderContext& ioBuild)
{
    std::unique_ptr<IParsedTemplate> content = ioBuild.parser.StopRecordingContent();
    CSkinCollectionBase* const pending = ioBuild.model.TakePendingCollection();
    if (!content || !pending)
        return true;
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(
        ioBuild.handler.GetParentSkinData() ? *ioBuild.handler.GetParentSkinData() : ioBuild.skin, std::move(content),
        ioBuild.handler.GetResources(), ioBuild.handler.CaptureCurrentState(), ioBuild.parser.GetPublicState(),
        ioBuild.handler.GetSharedBudget());
    ioBuild.handler.AddItemFactory(*factory);
    pending->SetItemFactory(std::move(factory));
    return true;
}

void CSkinUIElementsHandler::AddItemFactory(CSkinUICollectionItemFactory& ioFactory)
{
    ioFactory.SetWidgetOpenList(mOpenList ? mOpenList : this);
    // Items are built once the whole skin is read: a collection right after another would put its items first.
    const auto previous = std::ranges::find_if(mItemFactories | std::views::reverse,
                                               [&](const auto* iOther) { return ioFactory.SharesPlaceWith(*iOther); });
    if (previous != (mItemFactories | std::views::reverse).end())
        ioFactory.FollowItemsOf(**previous);
    mItemFactories.push_back(&ioFactory);
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::CollectionElements()
{
    static constexpr SElement kElements[] = {
        {"COLLECTION", &OnOpenCollection, &CloseCollectionElement, EElementKind::kModel},
        {"FOREACH", &OnOpenForEach, &CloseCollectionElement, EElementKind::kModel},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
