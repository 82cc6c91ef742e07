#include "Vireo/SkinEngine/Model/SkinModel.h"

#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/SkinEngine/Model/Lookups.h"

#include <set>

// The saved state of a skin model: what it holds, how it is stored and how it is applied.
namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

/// Drops as many characters as the suffix has, whatever they are: a name no longer than the suffix leaves nothing.
CCharString CollectionIdOfCountEntry(const CCharString& iEntryName)
{
    const std::string_view name = iEntryName.GetView();
    const std::size_t suffix = kCollectionCountSuffix.size();
    return CCharString(name.substr(0, name.size() > suffix ? name.size() - suffix : 0));
}

}  // namespace

void CSkinModel::GetState(CState& oState) const
{
    oState.Clear();
    const std::vector<CCharString> ids = mPersistentObjects.GetIds();
    for (const CCharString& id : ids) {
        if (const auto* collection = mPersistentObjects.FindObject(id)->Find<ICollection>())
            oState.collectionCounts.emplace_back(GetCollectionCountName(id), collection->GetCount());
    }
    for (const CCharString& id : ids) {
        const Runtime::IDynamicObject& object = *mPersistentObjects.FindObject(id);
        if (const auto* param = object.Find<IParam>())
            oState.params.emplace_back(id, param->GetValue());
        if (const auto* curve = object.Find<ICurve>())
            oState.curves.emplace_back(id, curve->GetValue().Clone());
        if (const auto* surface = object.Find<ISurface>())
            oState.surfaces.emplace_back(id, surface->GetValue().Clone());
        if (const auto* text = object.Find<IConstString>())
            oState.strings.emplace_back(id, CCharString(text->GetValue()));
    }
}

void CSkinModel::SetState(const CState& iState)
{
    PauseForState();
    ApplyCollectionCounts(iState);
    ResetWhatTheStateOmits(iState);
    ApplyValues(iState);
    ResumeAfterState();
}

// The links carry nothing while the state goes in, so that every object ends with the state's value and not with one
// that a link brought over from another.
void CSkinModel::PauseForState()
{
    SetEnabled(false);
    for (DataModel::IDisconnectAndPause* link : mLinks)
        link->SetPaused(true);
    for (DataModel::IProxyValueUpdate* proxy : mProxies)
        proxy->UpdateValue();
}

// Counts first: the items that they build hold values of their own.
void CSkinModel::ApplyCollectionCounts(const CState& iState)
{
    for (const auto& entry : iState.collectionCounts) {
        const CCharString id = CollectionIdOfCountEntry(entry.name);
        ICollection* const collection = LookupCollection(id.GetText(), mPersistentObjects);
        if (collection && collection->GetCount() != entry.value)
            collection->SetCount(entry.value);
    }
}

void CSkinModel::ResetWhatTheStateOmits(const CState& iState)
{
    std::set<CCharString> unmentioned;
    for (const CCharString& id : mPersistentObjects.GetIds())
        unmentioned.insert(id);
    for (const auto& entry : iState.params)
        unmentioned.erase(entry.name);
    for (const auto& entry : iState.curves)
        unmentioned.erase(entry.name);
    for (const auto& entry : iState.surfaces)
        unmentioned.erase(entry.name);
    for (const auto& entry : iState.strings)
        unmentioned.erase(entry.name);
    for (const auto& entry : iState.collectionCounts)
        unmentioned.erase(entry.name);
    for (const CCharString& id : unmentioned) {
        Runtime::IDynamicObject* const object = mPersistentObjects.FindObject(id);
        if (!object)
            continue;
        if (auto* param = object->Find<IParam>())
            param->SetValue(param->GetInfo().GetDefault());
        else if (auto* curve = object->Find<ICurve>())
            curve->SetValue(curve->GetInfo().GetDefaultCurve());
        else if (auto* text = object->Find<IString>())
            text->SetValue(text->GetInfo().GetDefaultValue());
    }
}

void CSkinModel::ApplyValues(const CState& iState)
{
    for (const auto& entry : iState.params) {
        if (IParam* param = LookupParameter(entry.name.GetText(), mPersistentObjects))
            param->SetValue(entry.value);
    }
    for (const auto& entry : iState.curves) {
        ICurve* const curve = LookupCurve(entry.name.GetText(), mPersistentObjects);
        if (curve && entry.value)
            curve->SetValue(*entry.value);
    }
    for (const auto& entry : iState.surfaces) {
        ISurface* const surface = LookupSurface(entry.name.GetText(), mPersistentObjects);
        if (surface && entry.value)
            surface->SetValue(*entry.value);
    }
    for (const auto& entry : iState.strings) {
        if (IString* text = LookupString(entry.name.GetText(), mPersistentObjects))
            text->SetValue(entry.value.GetText());
    }
}

void CSkinModel::ResumeAfterState()
{
    for (DataModel::IDisconnectAndPause* link : mLinks)
        link->SetPaused(false);
    SetEnabled(true);
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    CState state;
    GetState(state);
    return ioStream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    // A state that does not read is not applied: half of one would mix with the values of the last. Nor does a store
    // without a state reset anything here. The owners that load presets, the plug-in's model and the skin window, read
    // the state themselves and apply an empty one in its place, which is what returns every value to its default.
    CState state;
    if (!ioStream.ReadObject("state", state))
        return false;
    SetState(state);
    return true;
}

void CSkinModel::CState::Clear()
{
    params.clear();
    curves.clear();
    surfaces.clear();
    strings.clear();
    collectionCounts.clear();
}

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    using Serialization::TVectorSerializer;
    bool ok = ioStream.WriteInt("version", kVersion);
    ok &= ioStream.WriteObject("paramStates", TVectorSerializer(params, "param"));
    ok &= ioStream.WriteObject("curveStates", TVectorSerializer(curves, "curve"));
    ok &= ioStream.WriteObject("surfaceStates", TVectorSerializer(surfaces, "surface"));
    ok &= ioStream.WriteObject("stringStates", TVectorSerializer(strings, "string"));
    ok &= ioStream.WriteObject("collectionCountStates", TVectorSerializer(collectionCounts, "collection"));
    return ok;
}

bool CSkinModel::CState::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    using Serialization::TDynamicVectorDeSerializer;
    Clear();
    int version = 0;
    if (!ioStream.ReadInt("version", version))
        version = 0;
    bool ok = Serialization::ReadItem(ioStream, "paramStates", TDynamicVectorDeSerializer(params, "param"));
    ok &= Serialization::ReadItem(ioStream, "curveStates", TDynamicVectorDeSerializer(curves, "curve"));
    ok &= Serialization::ReadItem(ioStream, "surfaceStates", TDynamicVectorDeSerializer(surfaces, "surface"));
    ok &= Serialization::ReadItem(ioStream, "stringStates", TDynamicVectorDeSerializer(strings, "string"));
    if (version >= 2) {
        ok &= Serialization::ReadItem(ioStream, "collectionCountStates",
                                      TDynamicVectorDeSerializer(collectionCounts, "collection"));
    }
    return ok;
}

}  // namespace Vireo::SkinEngine
