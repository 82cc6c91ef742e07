#pragma once

#include "Vireo/Core/Command.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"

#include <functional>
#include <set>
#include <utility>

// Skin objects refer to each other by name, and the names are looked up once the whole document has been read.
namespace Vireo::SkinEngine {

/// The word that the messages of a lookup use for the kind looked up.
template <class I>
inline constexpr const char* kLookupKind = nullptr;
template <>
inline constexpr const char* kLookupKind<IParam> = "parameter";
template <>
inline constexpr const char* kLookupKind<IConstParam> = "read only parameter";
template <>
inline constexpr const char* kLookupKind<ICurve> = "curve";
template <>
inline constexpr const char* kLookupKind<IConstCurve> = "read only curve";
template <>
inline constexpr const char* kLookupKind<ISurface> = "surface";
template <>
inline constexpr const char* kLookupKind<IConstSurface> = "read only surface";
template <>
inline constexpr const char* kLookupKind<IString> = "string";
template <>
inline constexpr const char* kLookupKind<IConstString> = "read only string";
template <>
inline constexpr const char* kLookupKind<DataModel::Objects::IConstParamInfo> = "parameter info";
template <>
inline constexpr const char* kLookupKind<DataModel::Objects::IConstAction> = "action";
template <>
inline constexpr const char* kLookupKind<ICollection> = "collection";
template <>
inline constexpr const char* kLookupKind<IConstCollection> = "read only collection";

/// Logs, into the dictionary's log when it has one, a name that is missing or is another kind of object. The message
/// starts with the subject, the name itself unless the caller says where it comes from. Each fault of a name (missing,
/// or not of a kind) is reported once, by the first that uses it; without a name, each subject once, or each key once
/// when one is given.
void LogMissingObject(ISkinDynamicObjectsDictionary& ioDictionary, const char* iId, const char* iSubject,
                      const char* iKind, const char* iReportKey = nullptr);

/// The object by name as the interface I, or null. Writable objects are found as read-only ones too. The subject of
/// the message when it is not found is the name, or iSubject when given ("gain, in the formula of 'twice'").
template <class I>
I* Lookup(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary, const char* iSubject = nullptr,
          const char* iReportKey = nullptr)
{
    Runtime::IDynamicObject* const object = ioDictionary.FindObject(iId);
    I* const found = object ? object->Find<I>() : nullptr;
    if (!found)
        LogMissingObject(ioDictionary, iId, iSubject ? iSubject : iId, object ? kLookupKind<I> : nullptr, iReportKey);
    return found;
}

IParam* LookupParameter(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IConstParam* LookupReadOnlyParameter(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
ICurve* LookupCurve(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IConstCurve* LookupReadOnlyCurve(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
ISurface* LookupSurface(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IConstSurface* LookupReadOnlySurface(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IString* LookupString(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IConstString* LookupReadOnlyString(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
DataModel::Objects::IConstParamInfo* LookupParamInfo(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
DataModel::Objects::IConstAction* LookupAction(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
ICollection* LookupCollection(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);
IConstCollection* LookupReadOnlyCollection(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary);

/// Another dictionary's objects under a log of their own. A collection item finds its names among the whole skin's
/// objects and adds its own there, but a name that it gets wrong or takes twice is the item's error: it goes to the
/// item's log and report, not the skin's. The objects and their events stay the other dictionary's.
class CDictionaryWithOwnLog final : public ISkinDynamicObjectsDictionary {
public:
    CDictionaryWithOwnLog(ISkinDynamicObjectsDictionary& ioObjects, Core::IMessageLog* ioLog)
        : mObjects(ioObjects), mLog(ioLog)
    {}

    bool AddObject(const Core::CCharString& iId, Core::TOwnership<Runtime::IDynamicObject> iObject) override
    {
        // The other dictionary reports a taken name into its log: this one, for the time of the addition.
        struct SLogSwap {
            ISkinDynamicObjectsDictionary& objects;
            Core::IMessageLog* previous;
            ~SLogSwap() { objects.SetMessageLog(previous); }
        } swap{mObjects, mObjects.SetMessageLog(mLog)};
        return mObjects.AddObject(iId, std::move(iObject));
    }
    Core::TOwnership<Runtime::IDynamicObject> DetachObject(const Core::CCharString& iId) override
    {
        return mObjects.DetachObject(iId);
    }
    void RemoveObject(const Core::CCharString& iId) override { mObjects.RemoveObject(iId); }
    void RemoveAll() override { mObjects.RemoveAll(); }
    Runtime::IDynamicObject* FindObject(const Core::CCharString& iId) const override
    {
        return mObjects.FindObject(iId);
    }
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> CreateIterator() override
    {
        return mObjects.CreateIterator();
    }
    std::unique_ptr<Containers::TIConstIterator<Runtime::IDynamicObject>> CreateObjectIterator() const override
    {
        return static_cast<const ISkinDynamicObjectsDictionary&>(mObjects).CreateObjectIterator();
    }
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> CreateIdIterator() const override
    {
        return static_cast<const ISkinDynamicObjectsDictionary&>(mObjects).CreateIdIterator();
    }
    std::vector<Core::CCharString> GetIds() const override { return mObjects.GetIds(); }

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* ioLog) override { return std::exchange(mLog, ioLog); }
    Core::IMessageLog* GetMessageLog() const override { return mLog; }
    Core::TIArgEventProvider<const Entry&>& GetObjectAddedEventProvider() const override
    {
        return mObjects.GetObjectAddedEventProvider();
    }
    Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEventProvider() const override
    {
        return mObjects.GetObjectRemovedEventProvider();
    }
    bool TakeFirstReport(const Core::CCharString& iKey) override { return mReported.insert(iKey).second; }

private:
    ISkinDynamicObjectsDictionary& mObjects;
    Core::IMessageLog* mLog;
    std::set<Core::CCharString> mReported;
};

/// Calls iRelease once when the object leaves the dictionary, unless it is disconnected first. An object that holds
/// a pointer to another one, which a collection may remove, lets go of it this way.
class CRemovalWatch final : public Core::IDisconnect {
public:
    CRemovalWatch(ISkinDynamicObjectsDictionary& ioDictionary, const Runtime::IDynamicObject& iObject,
                  std::function<void()> iRelease);

    void Disconnect() override { mConnection.Disconnect(); }

private:
    Core::CConnection mConnection;
};

/// A deferred connection: finds the name as an S in the dictionary and hands the object to the target. When it is
/// given a model to keep the watch in, the target lets go of the object again when the name is removed.
/// False, with the lookup's message, when the name is missing or another kind of object; SetSubject says where the
/// name comes from in that message.
template <class T, class S>
class TConnectByRefWithIdCommand : public Core::TIReturnCommand<bool> {
public:
    using Connect = std::function<void(T&, const char* iId, S&)>;
    using Release = std::function<void(T&)>;

    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary& ioDictionary, T& ioTarget, Connect iConnect,
                               const char* iId, Release iRelease = nullptr, ISkinModel* ioWatchOwner = nullptr)
        : mDictionary(ioDictionary),
          mTarget(ioTarget),
          mConnect(std::move(iConnect)),
          mId(iId),
          mRelease(std::move(iRelease)),
          mWatchOwner(ioWatchOwner)
    {}

    /// "gain, in the formula of 'twice'" in place of the bare name. Without a name, the subjects of one key, such as
    /// the cause that made many names empty, are reported once.
    void SetSubject(Core::CCharString iSubject, Core::CCharString iReportKey = {})
    {
        mSubject = std::move(iSubject);
        mReportKey = std::move(iReportKey);
    }

    bool Execute() override
    {
        S* const object = Lookup<S>(mId.GetText(), mDictionary, mSubject.IsEmpty() ? nullptr : mSubject.GetText(),
                                    mReportKey.IsEmpty() ? nullptr : mReportKey.GetText());
        if (!object)
            return false;
        mConnect(mTarget, mId.GetText(), *object);
        if (mRelease && mWatchOwner) {
            mWatchOwner->AddUnnamedObject(
                std::make_unique<CRemovalWatch>(mDictionary, *mDictionary.FindObject(mId.GetText()),
                                                [target = &mTarget, release = mRelease] { release(*target); }));
        }
        return true;
    }

private:
    ISkinDynamicObjectsDictionary& mDictionary;
    T& mTarget;
    Connect mConnect;
    Core::CCharString mId;
    Core::CCharString mSubject;
    Core::CCharString mReportKey;
    Release mRelease;
    ISkinModel* mWatchOwner;
};

/// The same for a target that does not need the name.
template <class T, class S>
class TConnectByRefCommand final : public TConnectByRefWithIdCommand<T, S> {
public:
    using Base = TConnectByRefWithIdCommand<T, S>;

    TConnectByRefCommand(ISkinDynamicObjectsDictionary& ioDictionary, T& ioTarget, std::function<void(T&, S&)> iConnect,
                         const char* iId, typename Base::Release iRelease = nullptr, ISkinModel* ioWatchOwner = nullptr)
        : Base(
              ioDictionary, ioTarget,
              [connect = std::move(iConnect)](T& ioTarget, const char*, S& ioObject) { connect(ioTarget, ioObject); },
              iId, std::move(iRelease), ioWatchOwner)
    {}
};

/// What the MODEL elements record for their links: the member of the link that takes one end.
template <class T, class S>
using TConnectCommand = TConnectByRefCommand<T, S>;

}  // namespace Vireo::SkinEngine
