/*
 * Finds skin objects by name as one given interface, reports names that fail, and tells holders
 * when an object leaves the dictionary. The named functions forward to the Lookup template, which
 * searches the dictionary, asks the object for the interface and calls LogMissingObject when
 * either step fails. The dictionary supplies the log, the memory of what was already reported and
 * the removal event.
 */
#include "Vireo/SkinEngine/Model/Lookups.h"

namespace Vireo::SkinEngine {

using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;

// A null iKind means that nothing has the name; otherwise an object was found but lacks the
// interface. The kind is part of the key: "gain" missing gives "gain" and a line break, "gain"
// used as a curve adds "curve" after it, so each of the two is logged once.
void LogMissingObject(ISkinDynamicObjectsDictionary& ioDictionary, const char* iId, const char* iSubject,
                      const char* iKind, const char* iReportKey)
{
    Core::IMessageLog* const log = ioDictionary.GetMessageLog();
    const Core::CCharString subject(iSubject);
    // A name that is of the wrong kind for one element may be wrong in another way for the next: each fault of a name
    // is reported once.
    const Core::CCharString key = Core::CCharString(iId && *iId  ? iId
                                                    : iReportKey ? iReportKey
                                                                 : iSubject) +
                                  "\n" + (iKind ? iKind : "");
    // The log is tested first, so that a failure without a log does not use up the one report of
    // its key.
    if (!log || !ioDictionary.TakeFirstReport(key))
        return;
    if (iKind)
        log->LogError(subject + ": Unknown " + iKind + " identifier (wrong object type).");
    else
        log->LogError(subject + ": Unknown identifier (object does not exist).");
}

// No subject is passed here or in the functions below, so their messages start with the name
// itself.
IParam* LookupParameter(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IParam>(iId, ioDictionary);
}
IConstParam* LookupReadOnlyParameter(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstParam>(iId, ioDictionary);
}
ICurve* LookupCurve(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<ICurve>(iId, ioDictionary);
}
IConstCurve* LookupReadOnlyCurve(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstCurve>(iId, ioDictionary);
}
ISurface* LookupSurface(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<ISurface>(iId, ioDictionary);
}
IConstSurface* LookupReadOnlySurface(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstSurface>(iId, ioDictionary);
}
IString* LookupString(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IString>(iId, ioDictionary);
}
IConstString* LookupReadOnlyString(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstString>(iId, ioDictionary);
}
IConstParamInfo* LookupParamInfo(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstParamInfo>(iId, ioDictionary);
}
IConstAction* LookupAction(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstAction>(iId, ioDictionary);
}
ICollection* LookupCollection(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<ICollection>(iId, ioDictionary);
}
IConstCollection* LookupReadOnlyCollection(const char* iId, ISkinDynamicObjectsDictionary& ioDictionary)
{
    return Lookup<IConstCollection>(iId, ioDictionary);
}

CRemovalWatch::CRemovalWatch(ISkinDynamicObjectsDictionary& ioDictionary, const Runtime::IDynamicObject& iObject,
                             std::function<void()> iRelease)
{
    // The handler captures this, so the watch has to stay at its address while connected. The
    // object is kept as an address to compare and is not read through.
    mConnection = ioDictionary.GetObjectRemovedEventProvider().Connect(
        [this, object = &iObject, release = std::move(iRelease)](const ISkinDynamicObjectsDictionary::Entry& iEntry) {
            if (iEntry.object != object)
                return;
            // Disconnected before the release, so that a removal set off by the release itself
            // does not call it a second time.
            mConnection.Disconnect();
            release();
        });
}

}  // namespace Vireo::SkinEngine
