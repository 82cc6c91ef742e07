#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"
#include "VireoExt/DXPlugin/Interfaces/MediaParamsInterfaces.h"
#include "VireoExt/DXPlugin/Logic/ParamEnvelope.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace VireoExt::DXPlugin {

/// What the media-parameter table says of one parameter.
struct SMediaParamDescription {
    /// The descriptor's kind: 0 boolean, 1 integer, 2 float, 3 also boolean.
    int kind;
    std::string name;
    std::string unit;
    float min;
    float max;
    float defaultValue;
};

/// The filter object, as the media parameters reach back to it. Called without any envelope lock held.
class IMediaParamsOwner {
public:
    /// The current value of the parameter changed, on whichever thread changed it. Any thread; the filter lock is held
    /// when the streaming thread's envelopes, its outputs or MIDI moved it.
    virtual void OnMediaParamChanged(int iIndex) = 0;
    /// The editor or the host's interface changed parameters: apply them now unless the host is streaming. Any thread;
    /// the filter lock is held when the streaming thread's outputs or MIDI made the change.
    virtual void ApplyParamsWhenIdle() = 0;

protected:
    ~IMediaParamsOwner() = default;
};

/// The plug-in's parameters as the host's automation sees them: one envelope per parameter, "Bypass" first, then the
/// filter's inputs and outputs. Counted apart from the filter, which answers these four interfaces with it: the host
/// may release it after the filter, which therefore detaches itself first.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else. It calls the filter and the host
/// with none of its locks held, and takes no filter lock itself.
class CMediaParams final : public IMediaParams,
                           public IMediaParamInfo,
                           public IMediaParamsSetUICallback,
                           public IMediaParamsUICallback {
public:
    /// One reference, to the IMediaParams written out. Lookups of other interfaces go to iOuter.
    static HRESULT Create(std::span<const SMediaParamDescription> iParams, IUnknown* iOuter, IMediaParamsOwner* iOwner,
                          CMediaParams** oObject);

    /// Any thread; takes the callback lock.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    /// Any thread; takes the envelope lock.
    HRESULT STDMETHODCALLTYPE GetParam(DWORD iIndex, float* oValue) override;
    /// Tells the filter when the value changed. Any thread; takes the envelope lock and the callback lock.
    HRESULT STDMETHODCALLTYPE SetParam(DWORD iIndex, float iValue) override;
    /// Any thread; takes the envelope locks, then the recount lock and the envelope locks under it.
    HRESULT STDMETHODCALLTYPE AddEnvelope(DWORD iIndex, DWORD iCount, SEnvelopeSegment* iSegments) override;
    /// Any thread; takes the envelope locks, then the recount lock and the envelope locks under it.
    HRESULT STDMETHODCALLTYPE FlushEnvelope(DWORD iIndex, RefTime iStart, RefTime iEnd) override;
    HRESULT STDMETHODCALLTYPE SetTimeFormat(GUID iFormat, DWORD iTimeData) override;

    HRESULT STDMETHODCALLTYPE GetParamCount(DWORD* oCount) override;
    HRESULT STDMETHODCALLTYPE GetParamInfo(DWORD iIndex, SMediaParamInfo* oInfo) override;
    HRESULT STDMETHODCALLTYPE GetParamText(DWORD iIndex, WCHAR** oText) override;
    HRESULT STDMETHODCALLTYPE GetNumTimeFormats(DWORD* oCount) override;
    HRESULT STDMETHODCALLTYPE GetSupportedTimeFormat(DWORD iIndex, GUID* oFormat) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTimeFormat(GUID* oFormat, DWORD* oTimeData) override;

    /// Any thread; takes the callback lock.
    HRESULT STDMETHODCALLTYPE SetUICallback(IMediaParamsUICallback* iCallback) override;

    /// A gesture of the editor, or an automation output of the filter; the host hears of it after the parameters. The
    /// editor calls the three on the GUI thread; the filter calls them with the filter lock held, after a block, for
    /// MIDI and as streaming starts and ends. Any thread; takes the envelope locks and the callback lock.
    HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* iIndexes, DWORD iCount) override;
    /// Also lets the filter apply the values while it is not streaming. Any thread; takes the envelope locks and the
    /// callback lock, then what the filter's ApplyParamsWhenIdle takes.
    HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* iIndexes, DWORD iCount, float* iValues) override;
    /// Any thread; takes the envelope locks and the callback lock.
    HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* iIndexes, DWORD iCount) override;

    /// The filter is going: from now on lookups answer only these interfaces and nothing is notified. Any thread;
    /// takes the callback lock, then waits for the calls into the filter in flight.
    void Detach();
    void SetSampleRate(int iRate);
    int GetSampleRate() const { return mSampleRate.load(); }
    int GetCount() const { return static_cast<int>(mEnvelopes.size()); }

    /// The audio road's view of one parameter; iIndex is below the count. Any thread; takes the envelope lock.
    SParamState GetState(int iIndex) const
    {
        CountRead();
        return mEnvelopes[iIndex].GetState();
    }
    /// Any thread; takes the envelope lock.
    float GetCurrentValue(int iIndex) const { return mEnvelopes[iIndex].GetCurrentValue(); }
    /// Evaluates every envelope that holds segments at a sample position, notifying the parameters whose value moved.
    /// Streaming thread; filter lock held, and it takes the envelope locks and the callback lock.
    void UpdateValuesAt(std::int64_t iPosition);
    /// The sorted sample positions in [iStart, iEnd) where a segment starts or ends; duplicates stay. Streaming thread;
    /// filter lock held, and it takes the envelope locks.
    void CollectChangePoints(std::int64_t iStart, std::int64_t iEnd, std::vector<std::int64_t>& oPoints) const;

    /// Advances after every call that may change what GetState (iIndex) reads, other than the audio road's own
    /// evaluation of the envelopes: a value set, segments added or flushed, a capture begun or ended. A reader that
    /// sees a new generation sees the change that advanced it.
    std::uint32_t GetGeneration(int iIndex) const { return mGenerations[iIndex].load(); }
    /// Advances after the generation of any parameter.
    std::uint32_t GetGeneration() const { return mGeneration.load(); }
    /// Whether the parameter's envelope holds segments, so that its state may move from one sample position to the
    /// next without any call.
    bool HoldsSegments(int iIndex) const { return mEnveloped[iIndex].load(); }
    bool HasSegments() const { return mEnvelopedCount.load() > 0; }
    /// How often the audio road has looked into an envelope: states read, envelopes evaluated or searched for change
    /// points. For tests and profiles.
    unsigned GetEnvelopeReads() const { return mEnvelopeReads.load(std::memory_order_relaxed); }

private:
    explicit CMediaParams(std::span<const SMediaParamDescription> iParams);
    /// Only the last reference's release deletes it.
    ~CMediaParams();
    friend ULONG DirectShow::ReleaseReference<CMediaParams>(CMediaParams*, std::atomic<long>&);
    HRESULT Capture(DWORD* iIndexes, DWORD iCount, bool iCaptured);
    void Notify(int iIndex);
    /// Marks which envelopes hold segments, after segments were added or flushed.
    void RecountSegments();
    /// Advances the generation of one parameter, or of all.
    void Advance(DWORD iIndex);
    /// Advances the generation when it goes, however the call that changed the states returns.
    class CStateChange;
    /// The streaming thread reads under the filter lock, the editor's thread under the processor lock: both may count
    /// at once. The count orders nothing else.
    void CountRead() const { mEnvelopeReads.fetch_add(1, std::memory_order_relaxed); }

    std::atomic<long> mReferences = 0;
    /// Calls into the filter run outside every lock, so that no lock order arises with the filter's own locks. Detach
    /// waits until the calls in flight have returned.
    class CFilterCall;
    /// The callback lock: guards the three through which the parameters call out, the outer object, the filter and
    /// the host's callback, which are copied under it and called after it.
    mutable DirectShow::CCritSec mCallbackLock;
    mutable std::atomic<int> mCallsInFlight = 0;
    IUnknown* mOuter = nullptr;
    IMediaParamsOwner* mOwner = nullptr;
    DirectShow::TComPtr<IMediaParamsUICallback> mHostCallback;
    std::atomic<int> mSampleRate = 44100;
    std::unique_ptr<CParamEnvelope[]> mEnvelopeStorage;
    std::span<CParamEnvelope> mEnvelopes;
    std::vector<std::atomic<std::uint32_t>> mGenerations;
    std::atomic<std::uint32_t> mGeneration = 0;
    /// Written under the recount lock, so that the last recount sees every change that came before it. The audio road
    /// reads them without a lock: a change it misses reaches the next block.
    DirectShow::CCritSec mRecountLock;
    std::vector<std::atomic<bool>> mEnveloped;
    std::atomic<int> mEnvelopedCount = 0;
    mutable std::atomic<unsigned> mEnvelopeReads = 0;
    std::vector<SMediaParamInfo> mInfos;
};

}  // namespace VireoExt::DXPlugin
