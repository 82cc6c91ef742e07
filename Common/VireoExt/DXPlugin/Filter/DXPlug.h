#pragma once

#include "VireoExt/DXPlugin/Com/Instrument.h"
#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/PersistStream.h"
#include "VireoExt/DXPlugin/Filter/DXPlugPins.h"
#include "VireoExt/DXPlugin/Filter/ParamAdapters.h"
#include "VireoExt/DXPlugin/Filter/Processor.h"
#include "VireoExt/DXPlugin/Filter/StateLock.h"
#include "VireoExt/DXPlugin/Interfaces/FilterInterfaces.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"
#include "VireoExt/DXPlugin/Logic/MidiEvents.h"

#include <ocidl.h>

#include <optional>

namespace VireoExt::DXPlugin {

/// What a DLL tells its filters about itself.
struct SDXPlugIdentity {
    const DirectShow::SFilterSetup* setup;
    CLSID propertyPage;
    /// The registry lists the filter among the soft synths, so it offers the DXi interfaces.
    bool registeredAsDXi;
};

/// The filter that a DirectX audio host creates, connects and streams through: the DirectShow filter with its two
/// pins, the stream persistence, the property-page specifier, the host's preset list, the DXi soft synth and the
/// custom data through which the property page finds the editor. The host's reference count owns it.
class CDXPlug : public CDXPlugProcessor,
                public DirectShow::CBaseFilter,
                public ISpecifyPropertyPages,
                public DirectShow::CPersistStream,
                public IStaticFilterPreset,
                public IMfxSoftSynth,
                public IDXCustomData {
public:
    /// A failed oResult tells the class factory to destroy the object. Any thread; takes what the core's ConnectGUI
    /// takes.
    CDXPlug(IUnknown* iOuter, HRESULT* oResult, std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
            std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
            const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo, double iRefreshRate,
            const SDXPlugIdentity& iIdentity);
    /// Any thread; takes what the core's DisconnectGUI takes, the callback lock, and what the core's destructor takes.
    ~CDXPlug() override;

    /// The unknown's calls go to the outer object. Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        return GetOwner()->QueryInterface(iId, oObject);
    }
    /// Any thread; takes no lock.
    ULONG STDMETHODCALLTYPE AddRef() override { return GetOwner()->AddRef(); }
    /// Any thread; takes no lock.
    ULONG STDMETHODCALLTYPE Release() override { return GetOwner()->Release(); }
    /// The soft synth's interfaces only while the registry lists the filter as one. Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    /// Any thread; takes no lock.
    int GetPinCount() override { return 2; }
    /// The input pin at 0, the output pin at 1, else null. Any thread; takes no lock.
    DirectShow::CBasePin* GetPin(int iIndex) override;
    /// Any thread; takes no lock.
    const DirectShow::SFilterSetup* GetSetupData() override { return mIdentity.setup; }
    /// Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* oClassId) override;

    /// Ends every capture, frees the conversion buffers, and applies the values to the stopped filter. Any thread;
    /// takes the filter lock, and under it what EndEveryCapture takes and what ApplyParamsWhenIdle takes.
    HRESULT STDMETHODCALLTYPE Stop() override;
    /// Pause and Run, with no input connected, render what the filter gives without input and pass the end of the
    /// stream downstream once the filter lock is released: a paused renderer holds the delivering thread in Receive,
    /// and the host must still be able to stop the filter meanwhile. A run from stopped pauses first, and so renders
    /// twice. Any thread; takes the filter lock, and under it what StartStreaming takes and the processor lock; then,
    /// rendering, what the input pin's EndOfStream takes.
    HRESULT STDMETHODCALLTYPE Pause() override;
    /// As Pause. Any thread; takes what Pause takes.
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME iStart) override;

    /// The property page's class. Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE GetPages(CAUUID* oPages) override;

    /// Waits for a state being applied elsewhere. Any thread; takes the state lock, and under it what the core's
    /// Serialize takes.
    HRESULT WriteToStream(IStream* iStream) override;
    /// A damaged state changes nothing. Any thread; takes the state lock, and under it what the core's DeSerialize
    /// and ApplyParamsWhenIdle take.
    HRESULT ReadFromStream(IStream* iStream) override;
    /// Any thread; takes what WriteToStream takes.
    int SizeMax() override;

    /// Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE GetPresetCount(int* oCount) override;
    /// Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE GetPresetName(int iIndex, WCHAR* oName, int iLength) override;
    /// Then saves an undo step. Any thread; takes the state lock, and under it what applying the preset takes.
    HRESULT STDMETHODCALLTYPE ApplyPreset(int iIndex) override;

    /// GUI thread; takes no lock.
    const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetGUIConnections() override;
    /// GUI thread; takes no lock.
    Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() override;

    // The soft synth, in DXPlugMIDI.cpp. Its calls run under the filter lock, so that none meets a block halfway.
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE ConnectHost(IUnknown* iContext) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE DisconnectHost() override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE OnTransportStart(LONG iHostTime) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE OnTransportLoop(LONG iFrom, LONG iTo) override;
    /// Does nothing. Any thread; takes no lock.
    HRESULT STDMETHODCALLTYPE OnTransportStop(LONG iHostTime) override;
    /// Keeps the control changes for the blocks they fall in. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE QueueMIDIEvents(LONG, LONG, LONG, IMfxDataQueue* iQueue) override;
    /// Moves the parameters mapped to the control changes at once. Any thread; takes the filter lock, and under it
    /// what the media parameters' ParamsBeginCapture and ParamsChanged take.
    HRESULT STDMETHODCALLTYPE ProcessMIDIInput(LONG, IMfxDataQueue* iQueue) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetBankList(int** oBanks, int* oCount) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE QueryPatchFlag1(int iBank, int iPatch) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE QueryPatchFlag2(int iBank, int iPatch) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetPatchNames(int iBank, IMfxNameList** oList) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetNoteNames(int iBank, int iPatch, IMfxNameList** oList) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** oList) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** oList) override;
    /// Any thread; takes the filter lock, then the instrument's lock.
    HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** oList) override;

    /// Sends output iOutput to the host's MIDI as its output setting asks. Streaming thread; filter lock held.
    void SendMIDIControlChanges(int iOutput, int iMediaIndex, float iValue) override;

    /// Raises the adapter's value-changed event. Any thread; takes no lock.
    void OnMediaParamChanged(int iIndex) override;

    /// Any thread; takes no lock.
    CDXPlugInputPin& GetInputPin() { return mInputPin; }
    /// Any thread; takes no lock.
    CDXPlugOutputPin& GetOutputPin() { return mOutputPin; }
    /// The sample position of the next input block. Streaming thread; filter lock held.
    std::int64_t GetStreamPosition() const { return mStreamPosition; }
    /// A discontinuity places the stream at its sample's start time. Streaming thread; filter lock held.
    void PlaceStreamAt(REFERENCE_TIME iTime);
    /// After a block, the stream and the transport have moved on by its frames. Streaming thread; filter lock held.
    void AdvancePositions(int iFrames);
    /// Applies the control changes due in the next frames at the block's start. Streaming thread; filter lock held;
    /// takes what ProcessMIDIInput takes.
    void ProcessPendingCCEvents(int iFrames);
    /// Through the host's converters; 0 without them. Any thread; filter lock held.
    std::int64_t HostTimeToSamples(LONG iHostTime) const;
    /// Through the host's converters; 0 without them. Any thread; filter lock held.
    LONG SamplesToHostTime(std::int64_t iSamples) const;

private:
    /// Pause without its rendering, under the filter lock. oRender: the pause succeeded and no input is connected, so
    /// the caller renders once the lock is released.
    HRESULT PauseUnderLock(bool& oRender);
    /// Sends downstream what the filter gives without input, then the end of the stream. Call without the filter
    /// lock.
    void RenderWithoutInput();
    /// The whole state as the host stores it; nothing when it could not be written. A state being applied on another
    /// thread, from the editor or the host, is waited for, so that none is saved half applied.
    std::optional<Vireo::Core::CCharString> SaveStateText();

    CDXPlugInputPin mInputPin;
    CDXPlugOutputPin mOutputPin;
    SDXPlugIdentity mIdentity;
    /// Taken by the host's saves, loads and preset choices in place of the filter lock.
    CStateLock mStateLock;
    /// Zeroed when the filter pauses, placed by a discontinuity, advanced by every block.
    std::int64_t mStreamPosition = 0;
    std::int64_t mStartSample = 0;
    std::int64_t mLoopOffset = 0;
    std::int64_t mBlockPosition = 0;
    DirectShow::TComPtr<IMfxTimeConverter> mMillisecondConverter;
    DirectShow::TComPtr<IMfxDirectTimeConverter> mDirectConverter;
    CPendingMIDIEvents mPendingEvents;
    std::vector<SPendingMIDIEvent> mDueEvents;
    DirectShow::TComPtr<CInstrument> mInstrument;
    CDXParamsAdapter mParamAdapters;
    CConstDXParamsAdapter mOutputAdapters;
};

/// Initialises the filter at 44100 Hz and builds the object around it; null without a filter or memory. Any thread;
/// takes what the filter object's constructor takes.
DirectShow::CUnknown* CreateDXPlug(IUnknown* iOuter, HRESULT* oResult,
                                   std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                                   std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                                   const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo,
                                   double iRefreshRate, const SDXPlugIdentity& iIdentity);

}  // namespace VireoExt::DXPlugin
