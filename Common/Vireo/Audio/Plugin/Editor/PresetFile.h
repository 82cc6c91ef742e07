#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/Serialization/Serializable.h"

// Preset files: the whole state of the plug-in as an XML document whose root is "Preset".
namespace Vireo::Audio::Plugin {

/// False when the state could not be written whole or the file could not be written.
bool SavePresetFile(const Serialization::ISerialize& iState, const Core::CCharString& iPath);
/// False, with the state untouched, for a file that cannot be read, is no XML, or plainly holds no preset: neither the
/// root "Preset" nor an "inputParams" item. Otherwise the state reads what the file has.
bool LoadPresetFile(Serialization::IDeSerialize& ioState, const Core::CCharString& iPath);

}  // namespace Vireo::Audio::Plugin
