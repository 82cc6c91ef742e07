#include "Vireo/Audio/Plugin/Editor/PresetFile.h"

#include "Vireo/Serialization/XmlDataObject.h"

#include <string_view>

namespace Vireo::Audio::Plugin {
namespace {

constexpr const char* kRootName = "Preset";
constexpr const char* kParamsItem = "inputParams";

}  // namespace

bool SavePresetFile(const Serialization::ISerialize& iState, const Core::CCharString& iPath)
{
    Serialization::CXmlDataObject document(kRootName);
    return iState.Serialize(document) && document.SaveToFile(iPath);
}

bool LoadPresetFile(Serialization::IDeSerialize& ioState, const Core::CCharString& iPath)
{
    Serialization::CXmlDataObject document(kRootName);
    if (!document.LoadFromFile(iPath))
        return false;
    // The state takes whatever it lacks from its defaults, so another kind of document would reset everything.
    if (std::string_view(document.GetRootName()) != kRootName && !document.HasItem(kParamsItem))
        return false;
    return ioState.DeSerialize(document);
}

}  // namespace Vireo::Audio::Plugin
