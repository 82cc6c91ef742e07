#pragma once

#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Containers/Vector.h"
#include "Vireo/Core/Connect.h"
#include "Vireo/Core/EventProvider.h"
#include "Vireo/Runtime/TypeInfo.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vireo::SkinEngine {

/// A part of a skin that is built once per item, as the model sees it: a count that others follow.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect {
public:
    /// With the new count, before any item is built or removed.
    virtual Core::TIArgEventProvider<int>& GetCountChangingEventProvider() const = 0;
    /// Once the items match the new count.
    virtual Core::IEventProvider& GetCountChangedEventProvider() const = 0;
};

class ICollection : public virtual IConstCollection, public virtual Containers::ICount {};

/// What one item built. Disconnect lets go of everything outside the item; destruction frees the rest.
class ISkinCollectionItem : public virtual Core::IDisconnect {};

/// Builds and removes the items of one collection, always at the end. GetCount is the number of slots.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount {
public:
    ~ISkinCollectionItemFactory() override = default;
    /// Delta is the new count less the slots: positive slots are added here, negative ones go at the end.
    virtual void BeginItemsChange(int iDelta) = 0;
    virtual void CreateItem(int iIndex, const Containers::IConstNamedAttributes& iAttributes) = 0;
    virtual void RemoveItem(int iIndex) = 0;
    /// Null for an empty slot.
    virtual ISkinCollectionItem* GetItem(int iIndex) const = 0;
    virtual void EndItemsChange(int iDelta) = 0;
    /// From a true to its false, what the items leave is laid out once, at the false, rather than as each one goes.
    /// Holds nest, and a change of the items holds the layout too.
    virtual void HoldLayout(bool iHold) = 0;
};

/// Keeps items in step with a count. The item attribute of item i holds the collection's name followed by [i], so
/// that the replayed content names its objects after its item. One thread: the one that parses.
class CSkinCollectionBase : public virtual IConstCollection {
public:
    explicit CSkinCollectionBase(Core::CCharString iName);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    /// Removes every item, then the factory.
    ~CSkinCollectionBase() override;

    int GetCount() const override { return mCount; }
    Core::TIArgEventProvider<int>& GetCountChangingEventProvider() const override { return mCountChanging; }
    Core::IEventProvider& GetCountChangedEventProvider() const override { return mCountChanged; }
    /// Disconnects the items; they stay.
    void Disconnect() override;

    const Core::CCharString& GetName() const { return mName; }
    void SetItemAttributeName(const Core::CCharString& iName) { mItemAttributeName = iName; }
    const Core::CCharString& GetItemAttributeName() const { return mItemAttributeName; }
    /// Builds the items that the count asks for.
    void SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> iFactory);
    ISkinCollectionItemFactory* GetItemFactory() const { return mFactory.get(); }

protected:
    /// Also while items are being built or removed: the new count is then applied right after.
    void StoreCount(int iCount);
    void DisconnectItems(int iFrom, int iTo) const;
    /// The attributes of item iIndex beyond the item attribute.
    virtual void DefineItemNames(Containers::INamedAttributes& ioAttributes, int iIndex) const;

private:
    void SynchronizeItems();

    int mCount = 0;
    Core::CCharString mName;
    Core::CCharString mItemAttributeName = "item_id";
    std::unique_ptr<ISkinCollectionItemFactory> mFactory;
    bool mSynchronizing = false;
    mutable Core::TArgEventProvider<int> mCountChanging;
    mutable Core::CEventProvider mCountChanged;
};

/// A COLLECTION: its count is set from outside, within bounds.
class CSkinCollection final : public CSkinCollectionBase, public virtual ICollection {
public:
    /// The bounds are clamped to 0 and to the most items that any collection holds.
    CSkinCollection(Core::CCharString iName, int iMinCount = 0, int iMaxCount = kUnbounded);

    static constexpr int kUnbounded = 2147483647;

    /// Clamped to the bounds; an equal count does nothing.
    void SetCount(int iCount) override;
    int GetMinCount() const { return mMinCount; }
    int GetMaxCount() const { return mMaxCount; }
    int Clamp(int iCount) const;

private:
    int mMinCount;
    int mMaxCount;
};

/// A FOREACH: one item for each index that all its sources have.
class CForEachSkinCollection final : public CSkinCollectionBase {
public:
    using CSkinCollectionBase::CSkinCollectionBase;
    ~CForEachSkinCollection() override;

    /// The source must outlive this collection, or be disconnected from it first.
    void ConnectSourceCollection(const char* iId, IConstCollection& ioSource);
    /// Disconnects the items, then lets go of the sources.
    void Disconnect() override;

private:
    struct SSource {
        Core::CCharString id;
        IConstCollection* source;
    };

    void DefineItemNames(Containers::INamedAttributes& ioAttributes, int iIndex) const override;
    void OnSourceCountChanging(int iNewCount);
    void Recount();

    std::vector<SSource> mSources;
    Core::CConnections mSourceConnections;
};

/// While a skin is first read, how many times what is read now will be built: the product of the item counts of the
/// collections around it, so that the widgets inside a collection count as often as its items will build them.
class CPreParsedItems {
public:
    /// The content of a COLLECTION (or, with iForEach, of a FOREACH) with these attributes is read next. A COLLECTION
    /// counts the items that its count builds, held to its bounds; a FOREACH the fewest of those of its sources read
    /// before it, COLLECTIONs and FOREACHs alike, or 1 when none was.
    void Enter(const Containers::IConstNamedAttributes& iAttributes, bool iForEach);
    void Leave();
    /// At most the items that a skin may build, however the collections nest.
    int GetWeight() const { return mWeights.empty() ? 1 : mWeights.back(); }
    /// Forgets the collections of the last skin read.
    void Clear();

private:
    std::vector<int> mWeights;
    /// The items that each collection read so far builds, by its id.
    std::unordered_map<std::string, int> mCounts;
};

/// "boolean" 0, "integer" and "enumeration" 1, anything else 2 (float).
int ValueTypeFromName(const char* iName);
/// The code of a response curve by its name; linear for any other name.
int ResponseCurveFromName(const char* iName);

}  // namespace Vireo::SkinEngine

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<SkinEngine::IConstCollection> = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
template <>
inline constexpr const char* kTypeId<SkinEngine::ICollection> = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";

}  // namespace Vireo::Runtime
