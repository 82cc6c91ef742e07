#pragma once

#include <unknwn.h>

namespace Vireo::Audio::Plugin {
class IPluginGUI;
class IPluginGUIConnections;
}  // namespace Vireo::Audio::Plugin

namespace VireoExt::DXPlugin {

// {211042CE-9592-4B18-A3CA-1D7E1C723620}
constexpr GUID kIIDDXCustomData = {0x211042ce, 0x9592, 0x4b18, {0xa3, 0xca, 0x1d, 0x7e, 0x1c, 0x72, 0x36, 0x20}};
// {36A22460-0CC9-11D0-8574-00A0C9053912}
constexpr GUID kIIDStaticFilterPreset = {0x36a22460, 0x0cc9, 0x11d0, {0x85, 0x74, 0x00, 0xa0, 0xc9, 0x05, 0x39, 0x12}};
/// The zero flag of a host's media samples.
// {447DA113-4AC8-4833-849A-2BA285E1E52B}
constexpr GUID kIIDSampleZeroFlag = {0x447da113, 0x4ac8, 0x4833, {0x84, 0x9a, 0x2b, 0xa2, 0x85, 0xe1, 0xe5, 0x2b}};

/// How the property page, in the same process, finds the editor of a filter. Every function: GUI thread; takes no lock.
class IDXCustomData : public IUnknown {
public:
    virtual const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetGUIConnections() = 0;
    virtual Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() = 0;
};

/// The list of presets that a host offers in its own menu.
class IStaticFilterPreset : public IUnknown {
public:
    /// Any thread; takes no lock.
    virtual HRESULT STDMETHODCALLTYPE GetPresetCount(int* oCount) = 0;
    /// Any thread; takes no lock.
    virtual HRESULT STDMETHODCALLTYPE GetPresetName(int iIndex, WCHAR* oName, int iLength) = 0;
    /// Any thread; takes the state lock.
    virtual HRESULT STDMETHODCALLTYPE ApplyPreset(int iIndex) = 0;
};

/// Marks a host's media sample as silence that is not written out yet. Every function: Streaming thread, as the audio
/// road asks the host's samples.
class ISampleZeroFlag : public IUnknown {
public:
    virtual BOOL STDMETHODCALLTYPE GetZero() = 0;
    virtual void STDMETHODCALLTYPE SetZero(BOOL iZero) = 0;
};

}  // namespace VireoExt::DXPlugin
