#pragma once

#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Containers/Vector.h"
#include "Vireo/Core/Connect.h"
#include "Vireo/Core/EventProvider.h"
#include "Vireo/Runtime/TypeInfo.h"

#include <cstdint>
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

/// While a skin is first read, how many widgets it will build: each widget element counts as often as the collections
/// around it build it, the product of their item counts. A COLLECTION builds the items that its count asks for, held
/// to its bounds; a FOREACH the fewest of those of its sources, COLLECTIONs and FOREACHs alike, wherever in the skin
/// they are written, or 1 when none is. So the weights are settled once the whole skin has been read.
class CPreParsedItems {
public:
    /// The content of a COLLECTION (or, with iForEach, of a FOREACH) with these attributes is read next.
    void Enter(const Containers::IConstNamedAttributes& iAttributes, bool iForEach);
    void Leave();
    /// A widget element was read where the reading stands now.
    void CountWidget();
    /// The widgets counted so far, each as often as its collections build it; at most about 2^30.
    int GetWidgets() const;
    /// Forgets the collections and the widgets of the last skin read.
    void Clear();

private:
    struct SScope {
        /// The collection around this one, or -1.
        int parent;
        /// What a COLLECTION builds; -1 for a FOREACH, whose count is settled from its sources.
        int items;
        /// A FOREACH's sources, as indexes of mIdScopes.
        std::vector<int> sources;
        /// The widget elements read right inside it.
        std::int64_t widgets = 0;
    };

    int IdIndex(const std::string& iId);
    /// How many items each scope builds, once every collection of the skin is known.
    std::vector<int> SettleItems() const;

    std::vector<SScope> mScopes;
    /// The scopes open now, innermost last.
    std::vector<int> mOpen;
    /// The widgets outside any collection.
    std::int64_t mWidgets = 0;
    /// Each id met, as a collection's or as a source's, and the scopes written with it: a skin may give one id to
    /// several, or to none.
    std::unordered_map<std::string, int> mIds;
    std::vector<std::vector<int>> mIdScopes;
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
