/*
 * Turns repeated content into collections. Both passes record the content of an element between
 * its open and its close handler instead of parsing it in place. The first pass replays the
 * recording once, with "[*]" patterns as item values, so that the names its items will refer to
 * are gathered before an item exists. The second pass creates the collection on open, gives it to
 * the model and remembers it as pending; the close handler then hands it a factory that holds the
 * recorded content. The item count and the connections to source collections are queued as
 * commands on open, not applied there.
 */
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/SkinEngine/Model/CollectionItems.h"
#include "Vireo/SkinEngine/Model/ModelSwitches.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

// COLLECTION and FOREACH, in both passes.
namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

// Only a missing item_name falls back to "item_id"; one that is present but empty is returned as
// it stands.
CCharString ItemAttributeName(const IConstNamedAttributes& iAttributes)
{
    const char* name = FindAttribute(iAttributes, "item_name");
    return name ? name : "item_id";
}

}  // namespace

bool CSkinModelFactory::OnPreParseCollectionOpen(const Attributes& iAttributes)
{
    // The attributes go to the recorder because the close handler receives none;
    // StopRecordingContent gives them back there as the owner.
    mParser.StartRecordingContent(iAttributes);
    return true;
}

bool CSkinModelFactory::OnPreParseCollectionClose()
{
    return ReplayWithPatterns(false);
}

bool CSkinModelFactory::OnPreParseForEachClose()
{
    return ReplayWithPatterns(true);
}

// Replays the recorded content through the same parser, with the item attributes set to patterns.
// iForEach adds the parameters that stand for the items of the source collections. An element
// without recorded content counts as success.
bool CSkinModelFactory::ReplayWithPatterns(bool iForEach)
{
    CNamedAttributes owner;
    const std::unique_ptr<IParsedTemplate> content = mParser.StopRecordingContent(&owner);
    if (!content)
        return true;
    // Every name that the content builds from its item attribute is asked for, as a pattern.
    const CCharString itemName = ItemAttributeName(owner);
    CNamedAttributes parameters;
    // With the id "band" and no item_name, the content sees item_id = "band[*]".
    parameters.SetValue(itemName.GetText(), (GetTextAttribute(owner, "id") + "[*]").GetText());
    if (iForEach) {
        // Sources "a" and "b" add a_item_id = "a[*]" and b_item_id = "b[*]" to the pattern of the
        // element itself.
        for (const CCharString& source : Core::Tokenize(GetTextAttribute(owner, "collection_id")))
            parameters.SetValue((source + "_" + itemName).GetText(), (source + "[*]").GetText());
    }
    // The owner is entered just for the length of the replay. Leave runs even when the content
    // could not be instantiated, so that the two calls stay paired.
    mPreParsedItems.Enter(owner, iForEach);
    if (auto instance = content->Instantiate(parameters, mParser))
        instance->Resume();
    mPreParsedItems.Leave();
    return true;
}

bool CSkinModelFactory::OnOpenCollection(const Attributes& iAttributes)
{
    // Recording starts before the checks, so that the content of an element refused below is
    // recorded too and not parsed as part of the surrounding document.
    mParser.StartRecordingContent();
    const char* const id = FindAttribute(iAttributes, "id");
    if (!id) {
        mLog.LogError("Cannot create collection, id field is empty.");
        return false;
    }
    bool result = true;
    int count = GetIntegerAttribute(iAttributes, "count", 0);
    const int minCount = GetIntegerAttribute(iAttributes, "min_count", 0);
    const int maxCount = GetIntegerAttribute(iAttributes, "max_count", CSkinCollection::kUnbounded);
    // The smaller of count and max_count is tested, so a count above the limit passes when
    // max_count brings it down. A count that fails becomes 0: the collection is still created and
    // published, and the false result is kept for the end.
    if (std::min(count, maxCount) > kMaxItemCount) {
        mLog.LogError(CCharString(id) + ": a collection cannot hold more than " + std::to_string(kMaxItemCount) +
                      " items.");
        count = 0;
        result = false;
    }

    auto owned = std::make_unique<CSkinCollection>(id, minCount, maxCount);
    CSkinCollection& collection = *owned;
    // A borrowed pointer, picked up by CloseCollectionElement. It stays good when ownership moves
    // to the model below, since the object itself does not move.
    mPendingCollection = &collection;
    if (const char* itemName = FindAttribute(iAttributes, "item_name"))
        collection.SetItemAttributeName(itemName);
    // A collection without a name, or under a taken one, is the model's all the same, and is disconnected with it.
    if (*id == '\0')
        mModel.AddUnnamedObject(std::move(owned));
    else if (!mModel.AddCollection(id, std::move(owned)))
        mModel.AddUnnamedObject(static_cast<ICollection&>(collection));

    const int clamped = collection.Clamp(count);
    const CCharString countName = GetCollectionCountName(id);
    // The name of the count parameter is made from the id, so an unnamed collection publishes
    // none.
    if (*id != '\0') {
        DataModel::Objects::CParamInfo info = MakeSwitchInfo(EModelSwitch::kItemCount, countName, clamped);
        info.SetMin(collection.GetMinCount());
        info.SetMax(collection.GetMaxCount());
        result &=
            PublishParameter(countName, info,
                             DataModel::BindProperty(collection, &CSkinCollection::GetCount, &CSkinCollection::SetCount,
                                                     &collection.GetCountChangedEventProvider()),
                             true);
    }
    ReadPersistenceFlags(iAttributes, *this, id);
    // The count is set by a command and not here, because the collection gets its item factory
    // only when the element closes.
    AddCollectionCountCommand(Core::MakeCommand([&collection, clamped] { collection.SetCount(clamped); }));
    return result;
}

// Here the count follows from the sources, so it is published through a read-only binding, and no
// count command is queued as for COLLECTION.
bool CSkinModelFactory::OnOpenForEach(const Attributes& iAttributes)
{
    mParser.StartRecordingContent();
    const char* const sources = FindAttribute(iAttributes, "collection_id");
    if (!sources) {
        mLog.LogError("Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const CCharString id = GetTextAttribute(iAttributes, "id");
    auto owned = std::make_unique<CForEachSkinCollection>(id);
    CForEachSkinCollection& collection = *owned;
    mPendingCollection = &collection;
    if (const char* itemName = FindAttribute(iAttributes, "item_name"))
        collection.SetItemAttributeName(itemName);

    bool result = true;
    if (id.IsEmpty()) {
        mModel.AddUnnamedObject(std::move(owned));
    } else {
        if (!mModel.AddReadOnlyCollection(id.GetText(), std::move(owned)))
            mModel.AddUnnamedObject(static_cast<IConstCollection&>(collection));
        const CCharString countName = GetCollectionCountName(id);
        DataModel::Objects::CParamInfo info =
            MakeSwitchInfo(EModelSwitch::kItemCount, countName, static_cast<float>(collection.GetCount()));
        info.SetMax(2147483648.f);
        result = PublishParameter(countName, info,
                                  DataModel::BindConstProperty(collection, &CForEachSkinCollection::GetCount,
                                                               &collection.GetCountChangedEventProvider()),
                                  false);
    }
    // Sources are looked up by id when the command runs, one command for each token of
    // collection_id.
    for (const CCharString& source : Core::Tokenize(sources)) {
        AddPreLinkCommand(std::make_unique<TConnectByRefWithIdCommand<CForEachSkinCollection, IConstCollection>>(
            *mLookup, collection,
            [](CForEachSkinCollection& ioTarget, const char* iId, IConstCollection& ioSource) {
                ioTarget.ConnectSourceCollection(iId, ioSource);
            },
            source.GetText(), [](CForEachSkinCollection& ioTarget) { ioTarget.Disconnect(); }, &mModel));
    }
    return result;
}

bool CSkinModelFactory::OnCloseCollection()
{
    return CloseCollectionElement();
}

bool CSkinModelFactory::OnCloseForEach()
{
    return CloseCollectionElement();
}

bool CSkinModelFactory::CloseCollectionElement()
{
    // The recording is stopped and the pending collection fetched before either is tested, so that
    // an early return leaves no recording running.
    std::unique_ptr<IParsedTemplate> content = mParser.StopRecordingContent();
    CSkinCollectionBase* const pending = TakePendingCollection();
    if (!content || !pending)
        return true;
    // A factory that has a parent model passes that one on instead of its own. The items work on
    // the shared budget of this factory, not on a fresh one.
    pending->SetItemFactory(std::make_unique<CSkinModelCollectionItemFactory>(
        mParent ? *mParent : mModel, std::move(content), mParser.GetPublicState(), mBudget.GetSharedBudget()));
    return true;
}

}  // namespace Vireo::SkinEngine
