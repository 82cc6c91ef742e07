#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/DataModel/DisconnectAndPause.h"
#include "Vireo/DataModel/Objects/Action.h"
#include "Vireo/DataModel/Objects/CaptureFunction.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/DataModel/Objects/CaptureString.h"
#include "Vireo/DataModel/Proxies/TimerProxy.h"
#include "Vireo/Serialization/NamedValues.h"
#include "Vireo/SkinEngine/Model/Collection.h"
#include "Vireo/SkinEngine/Model/ModelExposure.h"
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"
#include "Vireo/System/ThreadInvoker.h"
#include "Vireo/System/TimerProvider.h"

#include <map>
#include <string_view>

namespace Vireo::SkinEngine {

using DataModel::IConstCurve;
using DataModel::IConstParam;
using DataModel::IConstString;
using DataModel::IConstSurface;
using DataModel::ICurve;
using DataModel::IParam;
using DataModel::IString;
using DataModel::ISurface;

template <class T>
using TOwnership = Core::TOwnership<T>;
template <class TConst>
using TConstProxy = DataModel::TIConstCaptureObjectProxy<TConst>;
template <class TConst, class TObject>
using TProxy = DataModel::TICaptureObjectProxy<TConst, TObject>;
template <class TConst>
using TConstTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<TConst>;
template <class TConst, class TObject>
using TTimerProxy = DataModel::TICaptureObjectTimerProxy<TConst, TObject>;
using IStringWrapper = DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;

/// The named objects of one skin or model file: parameters, curves, surfaces, strings, actions and collections,
/// found by name as dynamic objects. Besides, the links and other unnamed objects that it disconnects, the proxies that
/// it updates, the objects that it owns, and a fallback object of each kind for whoever misses one.
///
/// Every Add registers under the name what the flags ask for (kExposeObject the object, kExposeInfo its descriptors,
/// kExposeDefault, kExposeMin and kExposeMax those of a parameter as parameters of their own) and returns false for a
/// name that is taken. An owned object belongs to the model even then, and one added with flags 0 is deleted at once.
/// Objects must outlive the model, or be removed first, when it does not own them.
///
/// No lock: one thread builds and uses a model, the GUI thread for a skin, the model thread for a model file.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable {
public:
    /// "" while it has none.
    virtual const char* GetId() const = 0;
    virtual void SetId(const char* iId) = 0;

    virtual IParam& GetFallbackParameter() = 0;
    virtual ICurve& GetFallbackCurve() = 0;
    virtual IString& GetFallbackString() = 0;
    virtual ISurface& GetFallbackSurface() = 0;
    virtual const DataModel::Objects::IConstAction& GetFallbackAction() = 0;
    /// Those given at construction, for the objects that need them; either may be null.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    // The derived parameters of a writable parameter write its descriptor; those of the other forms only read it.
    virtual bool AddParameter(const char* iName, TOwnership<DataModel::Objects::CCaptureParam> iParam, int iFlags) = 0;
    virtual bool AddWrappedParameter(const char* iName, TOwnership<DataModel::IParamWrapper> iParam, int iFlags) = 0;
    virtual bool AddProxyParameter(const char* iName, TOwnership<TProxy<IConstParam, IParam>> iParam, int iFlags) = 0;
    virtual bool AddPolledParameter(const char* iName, TOwnership<TTimerProxy<IConstParam, IParam>> iParam,
                                    int iFlags) = 0;
    virtual bool AddReadOnlyParameter(const char* iName, TOwnership<const IConstParam> iParam, int iFlags) = 0;
    virtual bool AddWrappedReadOnlyParameter(const char* iName, TOwnership<DataModel::IConstParamWrapper> iParam,
                                             int iFlags) = 0;
    virtual bool AddProxyReadOnlyParameter(const char* iName, TOwnership<TConstProxy<IConstParam>> iParam,
                                           int iFlags) = 0;
    virtual bool AddPolledReadOnlyParameter(const char* iName, TOwnership<TConstTimerProxy<IConstParam>> iParam,
                                            int iFlags) = 0;

    virtual bool AddCurve(const char* iName, TOwnership<ICurve> iCurve, int iFlags) = 0;
    virtual bool AddProxyCurve(const char* iName, TOwnership<TProxy<IConstCurve, ICurve>> iCurve, int iFlags) = 0;
    virtual bool AddReadOnlyCurve(const char* iName, TOwnership<const IConstCurve> iCurve, int iFlags) = 0;
    virtual bool AddWrappedReadOnlyCurve(const char* iName, TOwnership<DataModel::IConstCurveWrapper> iCurve,
                                         int iFlags) = 0;
    virtual bool AddProxyReadOnlyCurve(const char* iName, TOwnership<TConstProxy<IConstCurve>> iCurve, int iFlags) = 0;
    virtual bool AddPolledReadOnlyCurve(const char* iName, TOwnership<TConstTimerProxy<IConstCurve>> iCurve,
                                        int iFlags) = 0;

    virtual bool AddString(const char* iName, TOwnership<IString> iString, int iFlags) = 0;
    virtual bool AddWrappedString(const char* iName, TOwnership<IStringWrapper> iString, int iFlags) = 0;
    virtual bool AddProxyString(const char* iName, TOwnership<TProxy<IConstString, IString>> iString, int iFlags) = 0;
    virtual bool AddReadOnlyString(const char* iName, TOwnership<const IConstString> iString, int iFlags) = 0;
    virtual bool AddWrappedReadOnlyString(const char* iName, TOwnership<DataModel::IConstStringWrapper> iString,
                                          int iFlags) = 0;
    virtual bool AddProxyReadOnlyString(const char* iName, TOwnership<TConstProxy<IConstString>> iString,
                                        int iFlags) = 0;

    virtual bool AddProxySurface(const char* iName, TOwnership<TProxy<IConstSurface, ISurface>> iSurface,
                                 int iFlags) = 0;
    virtual bool AddReadOnlySurface(const char* iName, TOwnership<const IConstSurface> iSurface, int iFlags) = 0;
    virtual bool AddWrappedReadOnlySurface(const char* iName, TOwnership<DataModel::IConstSurfaceWrapper> iSurface,
                                           int iFlags) = 0;
    virtual bool AddProxyReadOnlySurface(const char* iName, TOwnership<TConstProxy<IConstSurface>> iSurface,
                                         int iFlags) = 0;

    // These are always registered.
    virtual bool AddAction(const char* iName, TOwnership<const DataModel::Objects::IConstAction> iAction) = 0;
    virtual bool AddReadOnlyCollection(const char* iName, TOwnership<IConstCollection> iCollection) = 0;
    virtual bool AddCollection(const char* iName, TOwnership<ICollection> iCollection) = 0;

    /// Paused while a state is restored, and disconnected with the links.
    virtual void AddLink(TOwnership<DataModel::IDisconnectAndPause> iLink) = 0;
    /// Disconnected with the links.
    virtual void AddUnnamedObject(TOwnership<Core::IDisconnect> iObject) = 0;
    /// Destroyed with the model, in the order of addition.
    virtual void AddOwnedObject(std::unique_ptr<Core::IDestroy> iObject) = 0;

    /// The names that the document asks for.
    virtual ISkinModelExposure& GetRequestedNames() = 0;
    /// Its value becomes part of the state. With iNotify, its changes raise the notify-changed event too. False for a
    /// name that is unknown or persistent already.
    virtual bool MakePersistent(const char* iName, bool iNotify) = 0;
    /// Offers the object to the skins of the plug-in. False for a name that is unknown or exposed already.
    virtual bool Expose(const char* iName) = 0;
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetExposedObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetPersistentObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetObjects() const = 0;
    /// Unregisters the name only; derived names stay, and what the model owns stays owned.
    virtual void RemoveObject(const char* iName) = 0;
    /// Raised when a persistent value, or the count of a persistent collection, changes.
    virtual Core::IEventProvider& GetPersistentChangedEventProvider() const = 0;
    /// The same, for the objects made persistent with notification.
    virtual Core::IEventProvider& GetNotifyChangedEventProvider() const = 0;
};

class CSkinModel final : public virtual ISkinModel {
public:
    /// The values of the persistent objects. The entries follow the order of the names.
    class CState final : public Serialization::ISerializable {
    public:
        static constexpr int kVersion = 2;

        bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
        /// A record without a version holds no counts.
        bool DeSerialize(Serialization::IReadDataStream& ioStream) override;
        void Clear();

        std::vector<Serialization::TSerializableNamedValue<float>> params;
        std::vector<Serialization::TSerializableNamedTypedPointer<Math::IFunction>> curves;
        std::vector<Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>> surfaces;
        std::vector<Serialization::TSerializableNamedValue<Core::CCharString>> strings;
        /// Each named by GetCollectionCountName.
        std::vector<Serialization::TSerializableNamedValue<int>> collectionCounts;
    };

    /// The log hears of taken names; it may be null, as may the two services.
    CSkinModel(System::ITimerProvider* ioTimers, System::IThreadInvoker* ioInvoker, Core::IMessageLog* ioLog);
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;
    ~CSkinModel() override;

    /// Disables the model, lets go of the change events of the persistent objects, disconnects the unnamed objects
    /// and then the links, and forgets them. The names and the owned objects stay.
    virtual void ClearLinks();
    /// Then forgets every name and destroys the owned objects.
    virtual void ClearAll();

    void GetState(CState& oState) const;
    /// Counts first, then values; a persistent object that the state does not name returns to its default. The model
    /// is enabled afterwards.
    void SetState(const CState& iState);

    /// The state, as the item "state".
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// Applied only when it reads; a store without a state leaves the model as it is.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    bool IsEnabled() const override { return mEnabled; }
    void SetEnabled(bool iEnabled) override;
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }

    const char* GetId() const override { return mId.GetText(); }
    void SetId(const char* iId) override { mId = iId; }
    IParam& GetFallbackParameter() override { return mFallbackParameter; }
    ICurve& GetFallbackCurve() override { return mFallbackCurve; }
    IString& GetFallbackString() override { return mFallbackString; }
    ISurface& GetFallbackSurface() override { return mFallbackSurface; }
    const DataModel::Objects::IConstAction& GetFallbackAction() override { return mFallbackAction; }
    System::ITimerProvider* GetTimerProvider() const override { return mTimers; }
    System::IThreadInvoker* GetThreadInvoker() const override { return mInvoker; }

    bool AddParameter(const char* iName, TOwnership<DataModel::Objects::CCaptureParam> iParam, int iFlags) override;
    bool AddWrappedParameter(const char* iName, TOwnership<DataModel::IParamWrapper> iParam, int iFlags) override;
    bool AddProxyParameter(const char* iName, TOwnership<TProxy<IConstParam, IParam>> iParam, int iFlags) override;
    bool AddPolledParameter(const char* iName, TOwnership<TTimerProxy<IConstParam, IParam>> iParam,
                            int iFlags) override;
    bool AddReadOnlyParameter(const char* iName, TOwnership<const IConstParam> iParam, int iFlags) override;
    bool AddWrappedReadOnlyParameter(const char* iName, TOwnership<DataModel::IConstParamWrapper> iParam,
                                     int iFlags) override;
    bool AddProxyReadOnlyParameter(const char* iName, TOwnership<TConstProxy<IConstParam>> iParam, int iFlags) override;
    bool AddPolledReadOnlyParameter(const char* iName, TOwnership<TConstTimerProxy<IConstParam>> iParam,
                                    int iFlags) override;
    bool AddCurve(const char* iName, TOwnership<ICurve> iCurve, int iFlags) override;
    bool AddProxyCurve(const char* iName, TOwnership<TProxy<IConstCurve, ICurve>> iCurve, int iFlags) override;
    bool AddReadOnlyCurve(const char* iName, TOwnership<const IConstCurve> iCurve, int iFlags) override;
    bool AddWrappedReadOnlyCurve(const char* iName, TOwnership<DataModel::IConstCurveWrapper> iCurve,
                                 int iFlags) override;
    bool AddProxyReadOnlyCurve(const char* iName, TOwnership<TConstProxy<IConstCurve>> iCurve, int iFlags) override;
    bool AddPolledReadOnlyCurve(const char* iName, TOwnership<TConstTimerProxy<IConstCurve>> iCurve,
                                int iFlags) override;
    bool AddString(const char* iName, TOwnership<IString> iString, int iFlags) override;
    bool AddWrappedString(const char* iName, TOwnership<IStringWrapper> iString, int iFlags) override;
    bool AddProxyString(const char* iName, TOwnership<TProxy<IConstString, IString>> iString, int iFlags) override;
    bool AddReadOnlyString(const char* iName, TOwnership<const IConstString> iString, int iFlags) override;
    bool AddWrappedReadOnlyString(const char* iName, TOwnership<DataModel::IConstStringWrapper> iString,
                                  int iFlags) override;
    bool AddProxyReadOnlyString(const char* iName, TOwnership<TConstProxy<IConstString>> iString, int iFlags) override;
    bool AddProxySurface(const char* iName, TOwnership<TProxy<IConstSurface, ISurface>> iSurface, int iFlags) override;
    bool AddReadOnlySurface(const char* iName, TOwnership<const IConstSurface> iSurface, int iFlags) override;
    bool AddWrappedReadOnlySurface(const char* iName, TOwnership<DataModel::IConstSurfaceWrapper> iSurface,
                                   int iFlags) override;
    bool AddProxyReadOnlySurface(const char* iName, TOwnership<TConstProxy<IConstSurface>> iSurface,
                                 int iFlags) override;
    bool AddAction(const char* iName, TOwnership<const DataModel::Objects::IConstAction> iAction) override;
    bool AddReadOnlyCollection(const char* iName, TOwnership<IConstCollection> iCollection) override;
    bool AddCollection(const char* iName, TOwnership<ICollection> iCollection) override;
    void AddLink(TOwnership<DataModel::IDisconnectAndPause> iLink) override;
    void AddUnnamedObject(TOwnership<Core::IDisconnect> iObject) override;
    void AddOwnedObject(std::unique_ptr<Core::IDestroy> iObject) override;

    ISkinModelExposure& GetRequestedNames() override { return mRequestedNames; }
    bool MakePersistent(const char* iName, bool iNotify) override;
    bool Expose(const char* iName) override;
    ISkinDynamicObjectsDictionary& GetExposedObjects() override { return mExposedObjects; }
    const ISkinDynamicObjectsDictionary& GetExposedObjects() const override { return mExposedObjects; }
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override { return mPersistentObjects; }
    const ISkinDynamicObjectsDictionary& GetPersistentObjects() const override { return mPersistentObjects; }
    ISkinDynamicObjectsDictionary& GetObjects() override { return mObjects; }
    const ISkinDynamicObjectsDictionary& GetObjects() const override { return mObjects; }
    void RemoveObject(const char* iName) override;
    Core::IEventProvider& GetPersistentChangedEventProvider() const override { return mPersistentChanged; }
    Core::IEventProvider& GetNotifyChangedEventProvider() const override { return mNotifyChanged; }

    /// How an Add registers its object.
    struct SForm {
        bool writable = false;
        /// Disconnected with the links.
        bool unnamed = false;
        /// Updated before a state is applied.
        bool proxy = false;
        /// Its refresh time can be set through the model.
        bool polled = false;
    };

private:
    template <class TConst, class TObject, class T>
    bool AddValue(const char* iName, TOwnership<T> iObject, int iFlags, SForm iForm);
    bool RegisterInfo(const Core::CCharString& iName, const DataModel::Objects::IConstParamInfo& iInfo);
    bool RegisterCurveInfos(const char* iName, const DataModel::Objects::IConstCurveInfo& iInfo);
    bool RegisterSurfaceInfos(const char* iName, const DataModel::Objects::IConstSurfaceInfo& iInfo);
    bool AddDerivedValues(const char* iName, const DataModel::Objects::IConstParamInfo& iInfo,
                          DataModel::Objects::IParamInfo* ioWritableInfo, int iFlags);
    template <class TCollection>
    bool AddCollectionForm(const char* iName, TOwnership<TCollection> iCollection);
    void FollowChanges(const Core::CCharString& iName, Runtime::IDynamicObject& iObject, bool iNotify);
    // The steps of SetState, in their order.
    void PauseForState();
    void ApplyCollectionCounts(const CState& iState);
    /// A persistent object that the state does not name returns to its default.
    void ResetWhatTheStateOmits(const CState& iState);
    void ApplyValues(const CState& iState);
    void ResumeAfterState();

    std::vector<DataModel::IDisconnectAndPause*> mLinks;
    std::vector<Core::IDisconnect*> mUnnamedObjects;
    std::vector<DataModel::IProxyValueUpdate*> mProxies;
    std::vector<std::unique_ptr<Core::IDestroy>> mOwnedObjects;
    DataModel::Objects::CCaptureParam mFallbackParameter;
    DataModel::Objects::CCaptureCurve mFallbackCurve;
    DataModel::Objects::CCaptureSurface mFallbackSurface;
    DataModel::Objects::CCaptureString mFallbackString;
    DataModel::Objects::CAction mFallbackAction;
    System::ITimerProvider* mTimers;
    System::IThreadInvoker* mInvoker;
    CDynamicObjectsDictionary mPersistentObjects;
    CDynamicObjectsDictionary mExposedObjects;
    CDynamicObjectsDictionary mObjects;
    Core::CCharString mId;
    mutable Core::CEventProvider mNotifyChanged;
    mutable Core::CEventProvider mPersistentChanged;
    mutable Core::CEventProvider mEnabledChanged;
    /// The change events that each persistent object raises into the two above.
    std::map<Core::CCharString, Core::CConnections> mPersistentConnections;
    bool mEnabled = false;
    CSkinModelExposure mRequestedNames;
};

/// Follows a collection's id in the name of its count: the parameter that a MODEL collection publishes, and the entry
/// of a saved state.
inline constexpr std::string_view kCollectionCountSuffix = ".count";

inline Core::CCharString GetCollectionCountName(const Core::CCharString& iCollectionId)
{
    return iCollectionId + Core::CCharString(kCollectionCountSuffix);
}

/// The model owns the wrapper from now on.
void AddWrapperToModelOwnership(ISkinModel& ioModel, std::unique_ptr<DataModel::IParamWrapper> iWrapper);
void AddConstWrapperToModelOwnership(ISkinModel& ioModel, std::unique_ptr<DataModel::IConstParamWrapper> iWrapper);
void AddCollectionToModelOwnership(ISkinModel& ioModel, std::unique_ptr<CSkinCollection> iCollection);

}  // namespace Vireo::SkinEngine
