#pragma once

// The soft-synth interfaces through which a DXi host exchanges MIDI with the plug-in, declared from what is known of
// them. The slots of the host's event queue and of its two time converters are assumed: the queue is taken to be
// ordered as IMfxDataQueue (Add, GetCount, GetAt), its events are read into a generously sized zeroed record, and
// each converter's operations are taken from the first slots after IUnknown, host time to milliseconds first.
// Sequenced MIDI has not been tried against a real DXi host.

#include <unknwn.h>

#include <cstdint>

namespace VireoExt::DXPlugin {

// {49C2EE08-7DCA-4DF3-9A41-35CFDB44F12E}
constexpr GUID kIIDMfxInputPort = {0x49c2ee08, 0x7dca, 0x4df3, {0x9a, 0x41, 0x35, 0xcf, 0xdb, 0x44, 0xf1, 0x2e}};
// {5BBDF239-3046-4DAA-8ADD-3B9373545B74}
constexpr GUID kIIDMfxSoftSynth = {0x5bbdf239, 0x3046, 0x4daa, {0x8a, 0xdd, 0x3b, 0x93, 0x73, 0x54, 0x5b, 0x74}};
// {2AC171DF-81E3-496C-BA7A-92EF10B417D9}
constexpr GUID kIIDMfxInstrument = {0x2ac171df, 0x81e3, 0x496c, {0xba, 0x7a, 0x92, 0xef, 0x10, 0xb4, 0x17, 0xd9}};
// {857F3281-02A9-11D2-A8E0-0000A0090B97}
constexpr GUID kIIDMfxNameList = {0x857f3281, 0x02a9, 0x11d2, {0xa8, 0xe0, 0x00, 0x00, 0xa0, 0x09, 0x0b, 0x97}};
// {BADA6CF9-77A5-4F48-B6FA-66154E4B163B}
constexpr GUID kIIDMfxNameList2 = {0xbada6cf9, 0x77a5, 0x4f48, {0xb6, 0xfa, 0x66, 0x15, 0x4e, 0x4b, 0x16, 0x3b}};
/// The host's sink of outgoing events.
// {FA1B1A27-8B1E-4C4C-9EAE-F8C60E05381D}
constexpr GUID kIIDMfxEventSink = {0xfa1b1a27, 0x8b1e, 0x4c4c, {0x9e, 0xae, 0xf8, 0xc6, 0x0e, 0x05, 0x38, 0x1d}};
/// Host time to and from milliseconds.
// {FF76F7C3-F166-11D1-A8E0-0000A0090DAF}
constexpr GUID kIIDMfxTimeConverter = {0xff76f7c3, 0xf166, 0x11d1, {0xa8, 0xe0, 0x00, 0x00, 0xa0, 0x09, 0x0d, 0xaf}};
/// Between any two of the host's time formats.
// {FF94ABA0-4DF9-4120-947D-5E303E49B81F}
constexpr GUID kIIDMfxDirectTimeConverter = {
    0xff94aba0, 0x4df9, 0x4120, {0x94, 0x7d, 0x5e, 0x30, 0x3e, 0x49, 0xb8, 0x1f}};

/// A record that the host's queue reads into; larger than any event it holds.
struct SMfxEventRecord {
    std::uint8_t bytes[64];
};

/// The host's queue of events. Every function: Any thread; filter lock held, as the plug-in reads it in a DXi call.
class IMfxDataQueue : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Add(const void* iRecord) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(int* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAt(int iIndex, void* oRecord) = 0;
};

/// Every function: Streaming thread; filter lock held, as the plug-in sends its outputs after a block.
class IMfxEventSink : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* iSender, const void* iRecord) = 0;
};

/// Every function: Any thread; filter lock held, as the plug-in places host times in its blocks.
class IMfxTimeConverter : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE HostTimeToMilliseconds(LONG iHostTime, LONG* oMilliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE MillisecondsToHostTime(LONG iMilliseconds, LONG* oHostTime) = 0;
};

/// A time in one of the host's formats.
struct SMfxTime {
    std::int32_t format;
    std::int64_t value;
};
constexpr std::int32_t kMfxTimeSamples = 2;
constexpr std::int32_t kMfxTimeHost = 3;

/// Every function: Any thread; filter lock held, as the plug-in places host times in its blocks.
class IMfxDirectTimeConverter : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE ConvertTime(SMfxTime* ioTime, std::int32_t iToFormat) = 0;
};

/// Every function: Any thread; takes no lock. A list does not change once the host holds it.
class IMfxNameList : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetTitle(char* oBuffer, int iLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndexLimit(int* oLimit) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNameAt(int iIndex, char* oBuffer, int iLength) = 0;
};

/// Every function: Any thread; takes no lock.
class IMfxNameList2 : public IMfxNameList {
public:
    virtual HRESULT STDMETHODCALLTYPE GetCount(int* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstPosition(void** oPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNext(void** ioPosition, int* oIndex, char* oBuffer, int iLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindName(int iIndex, char* oBuffer, int iLength) = 0;
};

/// Every function: Any thread. The filter forwards its soft-synth calls here with the filter lock held.
class IMfxInstrument : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetInstrumentName(char* oBuffer, int iLength) = 0;
    /// The array comes from the COM task allocator.
    virtual HRESULT STDMETHODCALLTYPE GetBankList(int** oBanks, int* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPatchFlag1(int iBank, int iPatch) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPatchFlag2(int iBank, int iPatch) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPatchNames(int iBank, IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNoteNames(int iBank, int iPatch, IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** oList) = 0;
};

/// Every function: Any thread; takes the filter lock.
class IMfxInputPort : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE SetOutputPort(IMfxEventSink* iSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputPort(IMfxEventSink** oSink) = 0;
};

/// Every function: Any thread, as the host calls it; takes the filter lock, where its own comment says nothing else.
/// Events due in a block act at its start, on the streaming thread.
class IMfxSoftSynth : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE ConnectHost(IUnknown* iContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE DisconnectHost() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnTransportStart(LONG iHostTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnTransportLoop(LONG iFrom, LONG iTo) = 0;
    /// Any thread; takes no lock: nothing happens.
    virtual HRESULT STDMETHODCALLTYPE OnTransportStop(LONG iHostTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueueMIDIEvents(LONG iStart, LONG iEnd, LONG iFlags, IMfxDataQueue* iQueue) = 0;
    virtual HRESULT STDMETHODCALLTYPE ProcessMIDIInput(LONG iUnused, IMfxDataQueue* iQueue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBankList(int** oBanks, int* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPatchFlag1(int iBank, int iPatch) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPatchFlag2(int iBank, int iPatch) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPatchNames(int iBank, IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNoteNames(int iBank, int iPatch, IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** oList) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** oList) = 0;
};

}  // namespace VireoExt::DXPlugin
