/*
 * Builds and tears down the set of named objects that a skin's elements look up. Each typed Add
 * method picks a form and passes its value through one shared template, which hands an owned value
 * to the model, wraps it in a dynamic object that lists its interfaces, and registers that under
 * its name, with further names for its descriptors and bounds as the flags ask. Registered objects
 * only refer to the values, while a separate list owns them, so names must go before values.
 * Links, wrappers and proxies are also kept as plain pointers, which ClearLinks disconnects or
 * forgets before ClearAll destroys anything. Persistent and exposed names are picked from those
 * already registered, so they come after the Add call.
 */
#include "Vireo/SkinEngine/Model/SkinModel.h"

#include "Vireo/CoreUtilities/DestroyAdapter.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"

#include <limits>

namespace Vireo::SkinEngine {

using namespace DataModel::Objects;
using Core::CCharString;
using Runtime::CDynamicObject;

namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();

// Wraps a raw pointer so that objects of unrelated types can share one list of owned objects. It
// takes ownership, so the pointer must come from a release and have no other owner.
template <class T>
std::unique_ptr<Core::IDestroy> Adopt(T* iObject)
{
    return std::make_unique<CoreUtilities::TDestroyAdapter<T>>(std::unique_ptr<T>(iObject));
}

/// Hands an owned object over to the model's owned objects, or forgets a borrowed one.
template <class T>
void TakeOwnership(TOwnership<T>& ioObject, CSkinModel& ioModel)
{
    // A borrowed object is left alone and stays its owner's to destroy; it must then outlive its
    // registration here, as the model keeps a plain reference to it.
    if (ioObject.IsOwned())
        ioModel.AddOwnedObject(Adopt(ioObject.Release()));
}

// Registers one value under its change event and its reading interface, but under no writing
// interface, so that whoever finds the object by name gets no way to write it.
template <class TConst>
void AddConstInterfaces(CDynamicObject& ioObject, const TConst& iValue)
{
    ioObject.AddInterface<const Core::IValueChangedEventProvider>(iValue);
    ioObject.AddInterface<const TConst>(iValue);
}

// Adds the writing interface to what AddConstInterfaces gives. Both refer to the same value, so a
// write through one is read through the other.
template <class TConst, class TObject>
void AddInterfaces(CDynamicObject& ioObject, TObject& ioValue)
{
    AddConstInterfaces<TConst>(ioObject, ioValue);
    ioObject.AddInterface<TObject>(ioValue);
}

// One row for each value that can be derived from a parameter's descriptor: the suffix of its
// registered name, the flag that asks for it, the suffix of its display name, and the accessors to
// bind. With the row for the minimum, a parameter registered as "gain" and displayed as "Gain"
// yields "gain.min", displayed as "Gain Min".
struct SDerived {
    const char* suffix;
    int flag;
    const char* nameSuffix;
    float (IConstParamInfo::*get)() const;
    void (IParamInfo::*set)(float);
};

constexpr SDerived kDerivedValues[] = {
    {".default", kExposeDefault, " Default", &IConstParamInfo::GetDefault, &IParamInfo::SetDefault},
    {".min", kExposeMin, " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin},
    {".max", kExposeMax, " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax},
};

void InitFallbackAxis(CParamInfo& ioAxis, const IConstParamInfo& iModel)
{
    ioAxis.CopyFrom(iModel);
}

}  // namespace

// Fills in the placeholders for objects that are not found, so that each shows a question mark and
// a comment saying what is missing. One descriptor serves as the model for the parameter and for
// each axis of the curve and the surface.
CSkinModel::CSkinModel(System::ITimerProvider* ioTimers, System::IThreadInvoker* ioInvoker, Core::IMessageLog* ioLog)
    : mTimers(ioTimers), mInvoker(ioInvoker), mObjects(ioLog)
{
    CParamInfo unknown("", kFloatParam, 0);
    // The range is the single value 0, which is also the value given to the placeholder parameter
    // below.
    unknown.SetMin(0);
    unknown.SetMax(0);
    unknown.SetUnit("?");
    unknown.SetName("?");

    // The descriptor is copied before the comment is set, so that the copy cannot replace the
    // comment.
    mFallbackParameter.GetMutableInfo().CopyFrom(unknown);
    mFallbackParameter.GetMutableInfo().SetComment("Parameter not found");
    mFallbackParameter.SetValue(0);

    CCurveInfo& curve = mFallbackCurve.GetMutableInfo();
    curve.SetComment("Curve not found");
    InitFallbackAxis(curve.GetMutableXInfo(), unknown);
    InitFallbackAxis(curve.GetMutableYInfo(), unknown);
    curve.SetName("?");

    CSurfaceInfo& surface = mFallbackSurface.GetMutableInfo();
    surface.SetComment("Surface not found");
    InitFallbackAxis(surface.GetMutableXInfo(), unknown);
    InitFallbackAxis(surface.GetMutableYInfo(), unknown);
    InitFallbackAxis(surface.GetMutableZInfo(), unknown);
    surface.SetName("?");

    mFallbackString.GetMutableInfo().SetComment("String not found");
    mFallbackString.GetMutableInfo().SetName("?");
    mFallbackString.SetValue("?");

    mFallbackAction.GetMutableInfo().StoreName("?");
    mFallbackAction.GetMutableInfo().StoreComment("Action not found");
}

// Disconnects while every member still exists, then destroys. ClearAll calls ClearLinks again,
// which by then finds the lists empty unless a disconnection added to them.
CSkinModel::~CSkinModel()
{
    ClearLinks();
    ClearAll();
}

void CSkinModel::SetEnabled(bool iEnabled)
{
    // The new state is stored before the event goes out, so a listener that asks the model sees
    // it. Setting the state it already has tells nobody.
    if (std::exchange(mEnabled, iEnabled) != iEnabled)
        mEnabledChanged.Notify();
}

// Disconnects everything but destroys no owned object itself: names stay registered and values
// stay alive until ClearAll. The model is disabled first, so that listeners hear of it while the
// links still work.
void CSkinModel::ClearLinks()
{
    SetEnabled(false);
    // The connections go before anything is disconnected, so that values that change on the way
    // out no longer count as changes of the persistent state.
    mPersistentConnections.clear();
    // A disconnection may add nothing, but it may destroy what a later one refers to: copy the lists first.
    const auto unnamed = std::exchange(mUnnamedObjects, {});
    const auto links = std::exchange(mLinks, {});
    for (Core::IDisconnect* object : unnamed)
        object->Disconnect();
    for (DataModel::IDisconnectAndPause* link : links)
        link->Disconnect();
    // These are plain pointers that own nothing, so they are dropped here, before ClearAll can
    // destroy the proxies they point to.
    mProxies.clear();
}

// Goes from what refers to what is referred to: links, then the exposed and persistent lists that
// point into the registered objects, then those objects, and last the owned values that their
// interfaces refer to. Another order would leave references to destroyed objects along the way.
void CSkinModel::ClearAll()
{
    ClearLinks();
    mExposedObjects.RemoveAll();
    mPersistentObjects.RemoveAll();
    mObjects.RemoveAll();
    // Owned objects may own others in turn, which may add to the list while they go.
    while (!mOwnedObjects.empty()) {
        // The list is emptied before its contents are destroyed, so that an object added meanwhile
        // goes into a fresh list and not into the one being cleared. The loop ends after a pass
        // that adds nothing.
        auto owned = std::exchange(mOwnedObjects, {});
        owned.clear();
    }
}

// Registers a reference to the descriptor, not a copy, so the descriptor must live as long as its
// name is registered.
bool CSkinModel::RegisterInfo(const CCharString& iName, const IConstParamInfo& iInfo)
{
    auto dynamicObject = std::make_unique<CDynamicObject>();
    dynamicObject->AddInterface<const IConstParamInfo>(iInfo);
    return mObjects.AddObject(iName, std::move(dynamicObject));
}

// A curve named "env" gets "env.x_info" and "env.y_info". The second is not tried when the first
// is refused, and the first stays registered when the second is refused.
bool CSkinModel::RegisterCurveInfos(const char* iName, const IConstCurveInfo& iInfo)
{
    const CCharString name(iName);
    return RegisterInfo(name + ".x_info", iInfo.GetXInfo()) && RegisterInfo(name + ".y_info", iInfo.GetYInfo());
}

bool CSkinModel::RegisterSurfaceInfos(const char* iName, const IConstSurfaceInfo& iInfo)
{
    const CCharString name(iName);
    return RegisterInfo(name + ".x_info", iInfo.GetXInfo()) && RegisterInfo(name + ".y_info", iInfo.GetYInfo()) &&
           RegisterInfo(name + ".z_info", iInfo.GetZInfo());
}

// Registers the default, minimum and maximum as parameters of their own, for those that the flags
// ask for. Given a writable descriptor, each can be written and changes the descriptor itself;
// without one, each only reads it. Both kinds follow the descriptor's change event, so they stay
// current when it changes.
bool CSkinModel::AddDerivedValues(const char* iName, const IConstParamInfo& iInfo, IParamInfo* ioWritableInfo,
                                  int iFlags)
{
    bool result = true;
    for (const SDerived& derived : kDerivedValues) {
        if (!(iFlags & derived.flag))
            continue;
        // Starts from a copy of the parameter's descriptor, so that the derived value keeps its
        // other properties and the changes below do not touch the original.
        CParamInfo info(iInfo);
        info.SetName((CCharString(Core::ViewOf(iInfo.GetName())) + derived.nameSuffix).GetText());
        const CCharString name = CCharString(iName) + derived.suffix;
        auto dynamicObject = std::make_unique<CDynamicObject>();
        std::unique_ptr<Core::IDisconnect> wrapper;
        if (ioWritableInfo) {
            // The derived value gets the whole finite float range, since a bound or default that
            // can be written may have to move outside the range that the parameter has now.
            info.SetMin(-kLargestFloat);
            info.SetMax(kLargestFloat);
            auto writable = std::make_unique<DataModel::CParamWrapper>(
                info, DataModel::BindProperty(*ioWritableInfo, derived.get, derived.set,
                                              &ioWritableInfo->GetInfoChangedEventProvider()));
            AddInterfaces<IConstParam, IParam>(*dynamicObject, *writable);
            wrapper = std::move(writable);
        } else {
            // A bound that cannot be written has a single possible value, so its range shrinks to
            // it. For a parameter from 0 to 10 with default 5, the minimum is described as 0 to 0
            // with default 0, and the maximum as 10 to 10 with default 10. The default keeps the
            // range 0 to 10.
            if (derived.flag == kExposeMin) {
                info.SetMax(info.GetMin());
                info.SetDefault(info.GetMin());
            } else if (derived.flag == kExposeMax) {
                info.SetMin(info.GetMax());
                info.SetDefault(info.GetMax());
            }
            auto readOnly = std::make_unique<DataModel::CConstParamWrapper>(
                info, DataModel::BindConstProperty(iInfo, derived.get, &iInfo.GetInfoChangedEventProvider()));
            AddConstInterfaces<IConstParam>(*dynamicObject, *readOnly);
            wrapper = std::move(readOnly);
        }
        // When the name is refused, the wrapper is still held by the local pointer and is
        // destroyed at the end of this turn of the loop.
        const bool added = mObjects.AddObject(name, std::move(dynamicObject));
        if (added) {
            // The wrapper reads the parameter's descriptor, which may go first: it lets go with the links.
            mUnnamedObjects.push_back(wrapper.get());
            // This comes after the line above because the release empties the local pointer, which
            // would put a null in the list to disconnect.
            mOwnedObjects.push_back(Adopt(wrapper.release()));
        }
        // A refused name does not stop the others: if "gain.default" is refused, "gain.min" is
        // still tried, and the result is false.
        result = result && added;
    }
    return result;
}

// The path that all parameters, curves, strings and surfaces take. What the form asks for is
// combined with what the static type can do, checked at compile time, so a form cannot give an
// object an interface that its type lacks. A false result undoes nothing: names registered before
// the refusal stay, and an owned object stays with the model until ClearAll.
template <class TConst, class TObject, class T>
bool CSkinModel::AddValue(const char* iName, TOwnership<T> iObject, int iFlags, SForm iForm)
{
    using TValue = std::remove_const_t<T>;
    // With no flags or no object there is nothing to register, which counts as success; the object
    // is not handed to the model either.
    if (iFlags == 0 || !iObject)
        return true;
    // The reference is taken before ownership moves, as the release empties the holder. The cast
    // only lets one code path serve const and other types: a value of a reading interface type
    // still gets only reading interfaces below.
    TValue& object = const_cast<TValue&>(*iObject);
    TakeOwnership(iObject, *this);

    bool result = true;
    // The object's own name is optional: with only the flag for the descriptor, "gain.info" is
    // registered and "gain" is not, though the object is still owned and disconnected as usual.
    if (iFlags & kExposeObject) {
        auto dynamicObject = std::make_unique<CDynamicObject>();
        if constexpr (std::is_convertible_v<TValue*, TObject*>) {
            if (iForm.writable)
                AddInterfaces<TConst, TObject>(*dynamicObject, object);
            else
                AddConstInterfaces<TConst>(*dynamicObject, object);
        } else {
            AddConstInterfaces<TConst>(*dynamicObject, object);
        }
        // The refresh time can be reached by name only when the form says polled and the type has
        // one.
        if constexpr (std::is_convertible_v<TValue*, Core::IRefreshTime*>) {
            if (iForm.polled)
                dynamicObject->AddInterface<Core::IRefreshTime>(object);
        }
        result = mObjects.AddObject(iName, std::move(dynamicObject));
    }
    if (result && (iFlags & kExposeInfo)) {
        // The descriptor is reached through the object, which is why ownership was settled first:
        // the reference registered here lasts as long as the object does.
        const auto& info = object.GetInfo();
        if constexpr (std::is_same_v<TConst, IConstParam>)
            result = RegisterInfo(CCharString(iName) + ".info", info);
        else if constexpr (std::is_same_v<TConst, IConstCurve>)
            result = RegisterCurveInfos(iName, info);
        else if constexpr (std::is_same_v<TConst, IConstSurface>)
            result = RegisterSurfaceInfos(iName, info);
    }
    if (!result)
        return false;
    // Listed so that ClearLinks disconnects it, even when the object itself was given no name.
    // Reached only when the registrations above succeeded.
    if constexpr (std::is_convertible_v<TValue*, Core::IDisconnect*>) {
        if (iForm.unnamed)
            mUnnamedObjects.push_back(&object);
    }
    if constexpr (std::is_convertible_v<TValue*, DataModel::IProxyValueUpdate*>) {
        if (iForm.proxy)
            mProxies.push_back(&object);
    }
    // Only parameters have derived values. A captured parameter passes its mutable descriptor, so
    // its bounds can be written through their names; for any other type the pointer stays null and
    // they are read only.
    if constexpr (std::is_same_v<TConst, IConstParam>) {
        IParamInfo* writableInfo = nullptr;
        if constexpr (std::is_same_v<TValue, CCaptureParam>)
            writableInfo = &object.GetMutableInfo();
        result = AddDerivedValues(iName, object.GetInfo(), writableInfo, iFlags);
    }
    return result;
}

namespace {

// The forms that the Add methods pass to AddValue. A wrapped value is listed for disconnection, a
// proxy is listed among the proxies, and a polled one exposes its refresh time; each comes in a
// writable and a read-only variant.
constexpr CSkinModel::SForm kPlain{.writable = true};
constexpr CSkinModel::SForm kReadOnly{};
constexpr CSkinModel::SForm kWrapped{.writable = true, .unnamed = true};
constexpr CSkinModel::SForm kWrappedReadOnly{.unnamed = true};
constexpr CSkinModel::SForm kProxy{.writable = true, .proxy = true};
constexpr CSkinModel::SForm kProxyReadOnly{.proxy = true};
constexpr CSkinModel::SForm kPolled{.writable = true, .polled = true};
constexpr CSkinModel::SForm kPolledReadOnly{.polled = true};

}  // namespace

bool CSkinModel::AddParameter(const char* iName, TOwnership<CCaptureParam> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kPlain);
}
// The wrapped, proxy and polled parameters show their descriptor as it is: their derived values only read it.
bool CSkinModel::AddWrappedParameter(const char* iName, TOwnership<DataModel::IParamWrapper> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kWrapped);
}
bool CSkinModel::AddProxyParameter(const char* iName, TOwnership<TProxy<IConstParam, IParam>> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kProxy);
}
bool CSkinModel::AddPolledParameter(const char* iName, TOwnership<TTimerProxy<IConstParam, IParam>> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kPolled);
}
bool CSkinModel::AddReadOnlyParameter(const char* iName, TOwnership<const IConstParam> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kReadOnly);
}
bool CSkinModel::AddWrappedReadOnlyParameter(const char* iName, TOwnership<DataModel::IConstParamWrapper> iParam,
                                             int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kWrappedReadOnly);
}
bool CSkinModel::AddProxyReadOnlyParameter(const char* iName, TOwnership<TConstProxy<IConstParam>> iParam, int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kProxyReadOnly);
}
bool CSkinModel::AddPolledReadOnlyParameter(const char* iName, TOwnership<TConstTimerProxy<IConstParam>> iParam,
                                            int iFlags)
{
    return AddValue<IConstParam, IParam>(iName, std::move(iParam), iFlags, kPolledReadOnly);
}

bool CSkinModel::AddCurve(const char* iName, TOwnership<ICurve> iCurve, int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kPlain);
}
bool CSkinModel::AddProxyCurve(const char* iName, TOwnership<TProxy<IConstCurve, ICurve>> iCurve, int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kProxy);
}
bool CSkinModel::AddReadOnlyCurve(const char* iName, TOwnership<const IConstCurve> iCurve, int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kReadOnly);
}
bool CSkinModel::AddWrappedReadOnlyCurve(const char* iName, TOwnership<DataModel::IConstCurveWrapper> iCurve,
                                         int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kWrappedReadOnly);
}
bool CSkinModel::AddProxyReadOnlyCurve(const char* iName, TOwnership<TConstProxy<IConstCurve>> iCurve, int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kProxyReadOnly);
}
bool CSkinModel::AddPolledReadOnlyCurve(const char* iName, TOwnership<TConstTimerProxy<IConstCurve>> iCurve, int iFlags)
{
    return AddValue<IConstCurve, ICurve>(iName, std::move(iCurve), iFlags, kPolledReadOnly);
}

// Strings have no derived objects: only the object itself is ever registered.
bool CSkinModel::AddString(const char* iName, TOwnership<IString> iString, int iFlags)
{
    // The mask clears the flags for descriptors and derived values. A call with only such flags
    // thus passes 0, and AddValue succeeds without registering or taking the string.
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kPlain);
}
bool CSkinModel::AddWrappedString(const char* iName, TOwnership<IStringWrapper> iString, int iFlags)
{
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kWrapped);
}
bool CSkinModel::AddProxyString(const char* iName, TOwnership<TProxy<IConstString, IString>> iString, int iFlags)
{
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kProxy);
}
bool CSkinModel::AddReadOnlyString(const char* iName, TOwnership<const IConstString> iString, int iFlags)
{
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kReadOnly);
}
bool CSkinModel::AddWrappedReadOnlyString(const char* iName, TOwnership<DataModel::IConstStringWrapper> iString,
                                          int iFlags)
{
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kWrappedReadOnly);
}
bool CSkinModel::AddProxyReadOnlyString(const char* iName, TOwnership<TConstProxy<IConstString>> iString, int iFlags)
{
    return AddValue<IConstString, IString>(iName, std::move(iString), iFlags & kExposeObject, kProxyReadOnly);
}

bool CSkinModel::AddProxySurface(const char* iName, TOwnership<TProxy<IConstSurface, ISurface>> iSurface, int iFlags)
{
    return AddValue<IConstSurface, ISurface>(iName, std::move(iSurface), iFlags, kProxy);
}
bool CSkinModel::AddReadOnlySurface(const char* iName, TOwnership<const IConstSurface> iSurface, int iFlags)
{
    return AddValue<IConstSurface, ISurface>(iName, std::move(iSurface), iFlags, kReadOnly);
}
bool CSkinModel::AddWrappedReadOnlySurface(const char* iName, TOwnership<DataModel::IConstSurfaceWrapper> iSurface,
                                           int iFlags)
{
    return AddValue<IConstSurface, ISurface>(iName, std::move(iSurface), iFlags, kWrappedReadOnly);
}
bool CSkinModel::AddProxyReadOnlySurface(const char* iName, TOwnership<TConstProxy<IConstSurface>> iSurface, int iFlags)
{
    return AddValue<IConstSurface, ISurface>(iName, std::move(iSurface), iFlags, kProxyReadOnly);
}

// Unlike a missing value, a missing action is a failure. Actions have no flags: the object is
// registered with a single interface and joins no list of links.
bool CSkinModel::AddAction(const char* iName, TOwnership<const IConstAction> iAction)
{
    if (!iAction)
        return false;
    const IConstAction& action = *iAction;
    TakeOwnership(iAction, *this);
    auto dynamicObject = std::make_unique<CDynamicObject>();
    dynamicObject->AddInterface<const IConstAction>(action);
    return mObjects.AddObject(iName, std::move(dynamicObject));
}

// Shared by both kinds of collection. The reading interface is added for both, and the writing one
// only when the static type is the writable collection.
template <class TCollection>
bool CSkinModel::AddCollectionForm(const char* iName, TOwnership<TCollection> iCollection)
{
    if (!iCollection)
        return false;
    TCollection& collection = *iCollection;
    TakeOwnership(iCollection, *this);
    auto dynamicObject = std::make_unique<CDynamicObject>();
    dynamicObject->AddInterface<IConstCollection>(collection);
    if constexpr (std::is_same_v<TCollection, ICollection>)
        dynamicObject->AddInterface<ICollection>(collection);
    if (!mObjects.AddObject(iName, std::move(dynamicObject)))
        return false;
    // Done only once the name is accepted. A refused collection that the model owns is not
    // disconnected by ClearLinks, and is just destroyed with the other owned objects.
    mUnnamedObjects.push_back(&collection);
    return true;
}

bool CSkinModel::AddReadOnlyCollection(const char* iName, TOwnership<IConstCollection> iCollection)
{
    return AddCollectionForm(iName, std::move(iCollection));
}

bool CSkinModel::AddCollection(const char* iName, TOwnership<ICollection> iCollection)
{
    return AddCollectionForm(iName, std::move(iCollection));
}

// The list keeps a plain pointer, so a borrowed link must live until ClearLinks has run. A null
// link is ignored.
void CSkinModel::AddLink(TOwnership<DataModel::IDisconnectAndPause> iLink)
{
    if (!iLink)
        return;
    // The pointer is read before ownership moves, as the release empties the holder.
    mLinks.push_back(iLink.Get());
    TakeOwnership(iLink, *this);
}

// For objects that need disconnecting but have no name to be found by. ClearLinks disconnects
// these before the links.
void CSkinModel::AddUnnamedObject(TOwnership<Core::IDisconnect> iObject)
{
    if (!iObject)
        return;
    mUnnamedObjects.push_back(iObject.Get());
    TakeOwnership(iObject, *this);
}

void CSkinModel::AddOwnedObject(std::unique_ptr<Core::IDestroy> iObject)
{
    if (iObject)
        mOwnedObjects.push_back(std::move(iObject));
}

// Connects the model's own events to those of one persistent object. Values tell of any change; a
// writable collection, which is registered without a value event, tells of a change in its count.
void CSkinModel::FollowChanges(const CCharString& iName, Runtime::IDynamicObject& iObject, bool iNotify)
{
    Core::IEventProvider* changed = nullptr;
    if (const auto* value = iObject.Find<Core::IValueChangedEventProvider>())
        changed = &value->GetValueChangedEventProvider();
    else if (const auto* collection = iObject.Find<ICollection>())
        changed = &collection->GetCountChangedEventProvider();
    // An object with neither event, such as an action or a read-only collection, gets no entry in
    // the map and can still be persistent.
    if (!changed)
        return;
    Core::CConnections& connections = mPersistentConnections[iName];
    // Connections are kept under the object's name, so that RemoveObject can drop them without
    // touching those of others. They capture the model, which ClearLinks relies on when it drops
    // them all before the model goes.
    connections += changed->Connect([this] { mPersistentChanged.Notify(); });
    if (iNotify)
        connections += changed->Connect([this] { mNotifyChanged.Notify(); });
}

// The name must be registered already. Changes are followed only once the persistent list accepts
// the object, so a refusal leaves no connection behind.
bool CSkinModel::MakePersistent(const char* iName, bool iNotify)
{
    Runtime::IDynamicObject* const object = mObjects.FindObject(iName);
    if (!object || !mPersistentObjects.AddObject(iName, {object, false}))
        return false;
    FollowChanges(iName, *object, iNotify);
    return true;
}

// Adds a pointer to an object already registered; an unknown name gives false. Nothing is followed
// here, unlike for a persistent object.
bool CSkinModel::Expose(const char* iName)
{
    Runtime::IDynamicObject* const object = mObjects.FindObject(iName);
    return object && mExposedObjects.AddObject(iName, {object, false});
}

// The connections and the two lists that point to the object go before the registration that owns
// it. Only this exact name goes: "gain.min" stays when "gain" is removed, and the value itself
// stays with the owned objects until ClearAll.
void CSkinModel::RemoveObject(const char* iName)
{
    mPersistentConnections.erase(iName);
    mExposedObjects.RemoveObject(iName);
    mPersistentObjects.RemoveObject(iName);
    mObjects.RemoveObject(iName);
}

// Passes on ownership only. The wrapper gets no name and is not listed for disconnection, so it
// simply lives until the model destroys its owned objects.
void AddWrapperToModelOwnership(ISkinModel& ioModel, std::unique_ptr<DataModel::IParamWrapper> iWrapper)
{
    ioModel.AddOwnedObject(Adopt(iWrapper.release()));
}

void AddConstWrapperToModelOwnership(ISkinModel& ioModel, std::unique_ptr<DataModel::IConstParamWrapper> iWrapper)
{
    ioModel.AddOwnedObject(Adopt(iWrapper.release()));
}

void AddCollectionToModelOwnership(ISkinModel& ioModel, std::unique_ptr<CSkinCollection> iCollection)
{
    ioModel.AddOwnedObject(Adopt(iCollection.release()));
}

}  // namespace Vireo::SkinEngine
