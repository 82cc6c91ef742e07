/*
 * Loads model files and makes the objects of one model known to another, borrowed as they are or
 * wrapped in proxies between two threads. For proxies, a table of kinds is tried in order on each
 * exposed object: an entry pairs the question for the filter with a function that finds the
 * interface, builds the proxy and adds it. Removal goes by object identity.
 */
#include "Vireo/SkinEngine/Model/ModelFiles.h"

#include "Vireo/DataModel/Proxies/MTProxy.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

// The source "comp" publishes its object "gain" as "comp.gain"; a source with an empty id
// publishes it as "gain".
CCharString PublishedName(const ISkinModel& iSource, const char* iId)
{
    const CCharString sourceId(iSource.GetId());
    return sourceId.IsEmpty() ? CCharString(iId) : sourceId + "." + iId;
}

using FilterQuestion = int (ISkinModelExposure::*)(const char*) const;

/// One kind of object that travels through a proxy. Adding gives nothing when the object is not of the kind.
struct SProxyKind {
    // The filter method that knows the derived names of the kind, such as the axis descriptors of
    // a curve or the minimum of a parameter.
    FilterQuestion question;
    // Nothing means "not this kind, try the next"; true means added, or not asked for; false means
    // that the target refused it.
    std::function<std::optional<bool>(ISkinModel& ioTarget, Runtime::IDynamicObject& ioObject, const char* iName,
                                      int iFlags, System::IThreadInvoker& ioSourceThread)>
        add;
};

// TFound is the interface looked for in the object, TProxy the class built around it, and TAdded
// the type that the target's method takes ownership of.
template <class TFound, class TProxy, class TAdded>
SProxyKind MakeKind(FilterQuestion iQuestion, bool (ISkinModel::*iAdd)(const char*, TOwnership<TAdded>, int))
{
    return {iQuestion,
            [iAdd](ISkinModel& ioTarget, Runtime::IDynamicObject& ioObject, const char* iName, int iFlags,
                   System::IThreadInvoker& ioSourceThread) -> std::optional<bool> {
                TFound* const object = ioObject.Find<TFound>();
                if (!object)
                    return std::nullopt;
                // Tested after the lookup: the kind is settled, so the search ends here, and an
                // object that nobody asked for is no failure.
                if (iFlags == 0)
                    return true;
                return (ioTarget.*iAdd)(
                    iName, std::make_unique<TProxy>(*object, *ioTarget.GetThreadInvoker(), ioSourceThread), iFlags);
            }};
}

/// What the filter asks for; a string, which has no derived objects, is registered whole.
int FlagsFor(const ISkinModelExposure* iFilter, FilterQuestion iQuestion, const char* iName)
{
    constexpr int kAll = kExposeObject | kExposeInfo | kExposeDefault;
    if (!iFilter)
        return kAll;
    const int flags = (iFilter->*iQuestion)(iName);
    // Of the kinds below only strings are asked through HasObject, so comparing the method pointer
    // singles them out. Its answer of 1 is widened to kAll, while 0 stays 0.
    return flags != 0 && iQuestion == &ISkinModelExposure::HasObject ? kAll : flags;
}

}  // namespace

bool LoadSkinModelFile(Core::IMessageLog& ioLog, const CCharString& iPath, CSkinModel& ioModel)
{
    CSkinParser parser(ioLog);
    CSkinModelFactory factory(ioLog, parser, ioModel);
    return factory.Parse(iPath);
}

bool RegisterObjectTree(ISkinModel& ioTarget, ISkinModel& iSource, const ISkinModelExposure* iFilter)
{
    bool result = true;
    ISkinDynamicObjectsDictionary& exposed = iSource.GetExposedObjects();
    for (const CCharString& id : exposed.GetIds()) {
        const CCharString name = PublishedName(iSource, id.GetText());
        // ExposeCurve serves for every kind here, since it covers the name itself and the axis
        // descriptors. The object is registered as it is, so the flags matter only as zero or not.
        if (iFilter && iFilter->ExposeCurve(name.GetText()) == 0)
            continue;
        result &= ioTarget.GetObjects().AddObject(name, {exposed.FindObject(id), false});
    }
    return result;
}

bool RegisterObjectTreeWithProxies(ISkinModel& ioTarget, ISkinModel& iSource, const ISkinModelExposure* iFilter)
{
    System::IThreadInvoker* const targetThread = ioTarget.GetThreadInvoker();
    System::IThreadInvoker* const sourceThread = iSource.GetThreadInvoker();
    // Checked before anything is registered, so this failure leaves the target untouched.
    if (!targetThread || !sourceThread)
        return false;
    using E = ISkinModelExposure;
    using namespace DataModel;
    // The writable form of each kind comes first, since writable objects answer the read-only form too.
    const SProxyKind kinds[] = {
        MakeKind<ISurface, TMTProxyOf<ISurface>>(&E::ExposeSurface, &ISkinModel::AddProxySurface),
        MakeKind<IConstSurface, TConstMTProxyOf<IConstSurface>>(&E::ExposeSurface,
                                                                &ISkinModel::AddProxyReadOnlySurface),
        MakeKind<ICurve, TMTProxyOf<ICurve>>(&E::ExposeCurve, &ISkinModel::AddProxyCurve),
        MakeKind<IConstCurve, TConstMTProxyOf<IConstCurve>>(&E::ExposeCurve, &ISkinModel::AddProxyReadOnlyCurve),
        MakeKind<IParam, TMTProxyOf<IParam>>(&E::ExposeParam, &ISkinModel::AddProxyParameter),
        MakeKind<IConstParam, TConstMTProxyOf<IConstParam>>(&E::ExposeParam, &ISkinModel::AddProxyReadOnlyParameter),
        MakeKind<IString, TMTProxyOf<IString>>(&E::HasObject, &ISkinModel::AddProxyString),
        MakeKind<IConstString, TConstMTProxyOf<IConstString>>(&E::HasObject, &ISkinModel::AddProxyReadOnlyString),
    };
    bool result = true;
    ISkinDynamicObjectsDictionary& exposed = iSource.GetExposedObjects();
    for (const CCharString& id : exposed.GetIds()) {
        Runtime::IDynamicObject& object = *exposed.FindObject(id);
        const CCharString name = PublishedName(iSource, id.GetText());
        for (const SProxyKind& kind : kinds) {
            // The flags are asked anew for each kind, because the question differs between kinds.
            const int flags = FlagsFor(iFilter, kind.question, name.GetText());
            if (const std::optional<bool> added = kind.add(ioTarget, object, name.GetText(), flags, *sourceThread)) {
                result &= *added;
                // The first kind that claims the object ends the search; otherwise a writable
                // parameter would be added a second time as a read-only one. An object that no
                // kind claims is passed over without a failure.
                break;
            }
        }
    }
    return result;
}

void RemoveModelObjects(const ISkinModel& iSource, ISkinModel& ioTarget)
{
    const ISkinDynamicObjectsDictionary& objects = iSource.GetObjects();
    // Goes through the source's whole dictionary, not just its exposed objects, and looks in the
    // target under the same id, without the prefix that PublishedName adds. A proxy is another
    // object than the one it wraps, so its entry stays.
    for (const CCharString& id : objects.GetIds()) {
        if (ioTarget.GetObjects().FindObject(id) == objects.FindObject(id))
            ioTarget.RemoveObject(id.GetText());
    }
}

}  // namespace Vireo::SkinEngine
