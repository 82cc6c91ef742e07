/*
 * Ties the filter to the host's transport and MIDI: it turns host time into sample positions and
 * back, moves parameters on incoming control changes, sends changes out, and passes name-list
 * requests to the instrument. Queued control changes wait in mPendingEvents until
 * ProcessPendingCCEvents finds them due in a block and hands them to ProcessMIDIInput, the path
 * that immediate ones take too. Both directions share mStartSample, mLoopOffset and
 * mBlockPosition, which a transport start sets afresh. ConnectHost has to come first: without its
 * converters times become 0, and without its sink nothing is sent.
 */
#include "VireoExt/DXPlugin/Filter/DXPlug.h"

#include "Vireo/Math/ResponseCurves.h"
#include "VireoExt/DXPlugin/Filter/MediaParamIndex.h"
#include "VireoExt/DXPlugin/Filter/MfxDataQueue.h"
#include "VireoExt/DXPlugin/Logic/ControllerMapping.h"

#include <algorithm>
#include <cstring>

// The soft-synth side of the filter: the host's transport and time, control changes in and out, and the instrument's
// name lists.
namespace VireoExt::DXPlugin {

using Vireo::Core::CAutoLock;

namespace {

/// Hands each record of a queue, in order, to iUse. The first record that cannot be read ends the walk, and its code,
/// or that of the count, is the result.
template <class TUse>
HRESULT ReadEachRecord(IMfxDataQueue& ioQueue, TUse&& iUse)
{
    // A failed count skips the loop, and an empty queue gives the count's own success code.
    // Records handed to iUse before a failure keep their effect, so an error can mean that part of
    // the queue was applied.
    int count = 0;
    HRESULT result = ioQueue.GetCount(&count);
    for (int i = 0; SUCCEEDED(result) && i < count; ++i) {
        SMfxEventRecord record{};
        result = ioQueue.GetAt(i, &record);
        if (SUCCEEDED(result))
            iUse(record);
    }
    return result;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CDXPlug::ConnectHost(IUnknown* iContext)
{
    CAutoLock lock(mFilterLock);
    // The call succeeds even when the context lacks one of these interfaces, so the code that uses
    // the three pointers tests them first.
    mMIDISink = DirectShow::QueryInterfaceOf<IMfxEventSink>(iContext, kIIDMfxEventSink);
    mMillisecondConverter = DirectShow::QueryInterfaceOf<IMfxTimeConverter>(iContext, kIIDMfxTimeConverter);
    mDirectConverter = DirectShow::QueryInterfaceOf<IMfxDirectTimeConverter>(iContext, kIIDMfxDirectTimeConverter);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::DisconnectHost()
{
    CAutoLock lock(mFilterLock);
    // Events already queued stay in mPendingEvents; with the converters gone, their times convert
    // to 0.
    mMIDISink.Reset();
    mMillisecondConverter.Reset();
    mDirectConverter.Reset();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnTransportStart(LONG iHostTime)
{
    CAutoLock lock(mFilterLock);
    // Block positions count from this sample: after a start at sample 48000, an event at host
    // sample 48500 falls at block position 500.
    mStartSample = HostTimeToSamples(iHostTime);
    mLoopOffset = 0;
    mBlockPosition = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnTransportLoop(LONG iFrom, LONG iTo)
{
    CAutoLock lock(mFilterLock);
    // Offsets add up over repeated loops. With iFrom at sample 48000 and iTo at 96000 one call
    // adds 48000, so an event at host sample 50000 then maps to 98000 if the start was 0.
    mLoopOffset += HostTimeToSamples(iTo) - HostTimeToSamples(iFrom);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnTransportStop(LONG)
{
    return S_OK;
}

std::int64_t CDXPlug::HostTimeToSamples(LONG iHostTime) const
{
    const std::int64_t rate = mInputFormat.nSamplesPerSec;
    // The direct converter has precedence, and when it fails the result is 0; the millisecond
    // converter is not tried after it.
    if (mDirectConverter) {
        SMfxTime time{kMfxTimeHost, iHostTime};
        if (SUCCEEDED(mDirectConverter->ConvertTime(&time, kMfxTimeSamples)))
            return time.value;
    } else if (mMillisecondConverter) {
        LONG milliseconds = 0;
        // The product needs 64 bits, as LONG has 32 on Windows: 60000 ms at 44100 Hz gives
        // 2,646,000,000, beyond its range, before the division brings it to 2,646,000 samples.
        if (SUCCEEDED(mMillisecondConverter->HostTimeToMilliseconds(iHostTime, &milliseconds)))
            return std::int64_t{milliseconds} * rate / 1000;
    }
    return 0;
}

LONG CDXPlug::SamplesToHostTime(std::int64_t iSamples) const
{
    const std::int64_t rate = mInputFormat.nSamplesPerSec;
    if (mDirectConverter) {
        SMfxTime time{kMfxTimeSamples, iSamples};
        if (SUCCEEDED(mDirectConverter->ConvertTime(&time, kMfxTimeHost)))
            return static_cast<LONG>(time.value);
    } else if (mMillisecondConverter && rate > 0) {
        // Multiplying before dividing keeps the fractions of a second: 22050 samples at 44100 Hz
        // give 500 ms. The test of the rate above keeps 0 from being the divisor.
        LONG host = 0;
        if (SUCCEEDED(mMillisecondConverter->MillisecondsToHostTime(static_cast<LONG>(iSamples * 1000 / rate), &host)))
            return host;
    }
    return 0;
}

HRESULT STDMETHODCALLTYPE CDXPlug::QueueMIDIEvents(LONG, LONG, LONG, IMfxDataQueue* iQueue)
{
    if (!iQueue)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    // Records that ReadHostControlChange refuses are skipped without an error. Times are stored in
    // host units and converted when the events are taken, so a start or loop in between still
    // counts.
    return ReadEachRecord(*iQueue, [this](const SMfxEventRecord& iRecord) {
        SPendingMIDIEvent event{};
        if (ReadHostControlChange(iRecord.bytes, event))
            mPendingEvents.Add(event);
    });
}

void CDXPlug::ProcessPendingCCEvents(int iFrames)
{
    if (mPendingEvents.GetCount() == 0)
        return;
    mDueEvents.clear();
    // Host times are put on the scale of mBlockPosition: host sample 50000 with a start at 48000
    // and no loop gives 2000, which is due in a block of 512 frames at 1536.
    mPendingEvents.TakeDue(
        mBlockPosition, iFrames,
        [this](std::int32_t iTime) { return HostTimeToSamples(iTime) + mLoopOffset - mStartSample; }, mDueEvents);
    if (mDueEvents.empty())
        return;
    CMfxDataQueue queue(mDueEvents);
    // ProcessMIDIInput takes the filter lock that the caller already holds, so that lock must stay
    // re-entrant.
    ProcessMIDIInput(-1, &queue);
}

HRESULT STDMETHODCALLTYPE CDXPlug::ProcessMIDIInput(LONG, IMfxDataQueue* iQueue)
{
    if (!iQueue)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    auto& controller = GetCore().GetMIDIController();
    const auto& settings = controller.GetConstMIDIInputSettings();
    CMediaParams* params = GetMediaParams();
    // The first mark is for a control change of any kind, mapped or not; the second is for one
    // that moved a parameter.
    bool seen = false;
    bool set = false;
    int lastChannel = 0, lastController = 0, lastValue = 0;
    const HRESULT result = ReadEachRecord(*iQueue, [&](const SMfxEventRecord& iRecord) {
        SPendingMIDIEvent event;
        std::memcpy(&event, iRecord.bytes, sizeof event);
        // The high four bits tell the kind of message: 0xB2 is a control change on channel 3,
        // while 0x92 is passed over.
        if ((event.status & 0xF0) != 0xB0)
            return;
        const int channel = (event.status & 0x0F) + 1;
        const int number = event.data1 & 0x7F;
        const int value = event.data2 & 0x7F;
        // While bypassed, MIDI moves nothing but the bypass itself, so that a footswitch can also end it; the message
        // that ends it moves nothing else mapped to its controller.
        const bool cameBypassed = params && IsBypassOn(params->GetCurrentValue(kBypassMediaParam));
        // The input settings are the core's input parameters', "Bypass" first: setting j moves media parameter j.
        for (int j = 0; j < settings.GetCount() && params; ++j) {
            const auto& setting = settings[j];
            // A setting with channel 0 listens on all channels.
            if (!setting.IsEnabled() || (setting.GetChannel() != 0 && setting.GetChannel() != channel) ||
                setting.GetNumber() != number)
                continue;
            const auto& curve = *Vireo::Math::GetResponseCurveFunctions(setting.GetCurve()).curve;
            float mapped = ControllerToValue(value, setting.GetMin(), setting.GetMax(), curve);
            // The bypass is read again for each setting, since an earlier setting of this same
            // message may have just switched it on.
            const bool bypassed = cameBypassed || IsBypassOn(params->GetCurrentValue(kBypassMediaParam));
            if ((j == kBypassMediaParam || !bypassed) && j < params->GetCount()) {
                DWORD index = static_cast<DWORD>(j);
                // No end of the capture follows here; it stays open until something else ends it,
                // as Stop does.
                params->ParamsBeginCapture(&index, 1);
                params->ParamsChanged(&index, 1, &mapped);
                set = true;
            }
        }
        seen = true;
        lastChannel = channel;
        lastController = number;
        lastValue = value;
    });
    // The last control change read is recorded even when the walk ended in an error, with its
    // channel counted from 1.
    if (seen) {
        Vireo::Audio::Plugin::CMIDICCMessage last;
        last.SetChannel(lastChannel);
        last.SetController(lastController);
        last.SetValue(lastValue);
        controller.GetWritableLastMessage().Assign(last, true);
    }
    // A control change that moved no parameter leaves the state to be saved unchanged, so it does
    // not mark it dirty.
    if (set)
        SetDirty(true);
    return result;
}

void CDXPlug::SendMIDIControlChanges(int iOutput, int, float iValue)
{
    if (!mMIDISink)
        return;
    const auto& settings = GetCore().GetMIDIController().GetConstMIDIOutputSettings();
    if (iOutput < 0 || iOutput >= settings.GetCount() || !settings[iOutput].IsEnabled())
        return;
    const auto& setting = settings[iOutput];
    const auto& curve = *Vireo::Math::GetResponseCurveFunctions(setting.GetCurve()).curve;
    const int value = ValueToController(iValue, setting.GetMin(), setting.GetMax(), curve);
    SMfxEventRecord record{};
    // Channels are stored 1-16, or 0 for any; the wire carries 0-15.
    const int channel = std::clamp(setting.GetChannel() - 1, 0, 15);
    // The time undoes the mapping in ProcessPendingCCEvents: block position 98000 with a loop
    // offset of 48000 and a start of 0 goes out as sample 50000 in host time. A setting for any
    // channel goes out on wire channel 0.
    WriteHostControlChange(SamplesToHostTime(mBlockPosition - mLoopOffset + mStartSample), channel, setting.GetNumber(),
                           value, record.bytes);
    mMIDISink->OnEvent(static_cast<IMfxInputPort*>(this), record.bytes);
}

namespace {

/// The name lists are the instrument's; the host asks for them under the filter lock like every soft-synth call.
template <class... TParams, class... TArgs>
HRESULT CallInstrument(DirectShow::CCritSec& ioFilterLock, CInstrument* iInstrument,
                       HRESULT (STDMETHODCALLTYPE CInstrument::*iCall)(TParams...), TArgs... iArgs)
{
    // The lock is held across the instrument's call, so the instrument's methods must not wait for
    // a thread that needs the filter lock. Without an instrument the host gets E_FAIL.
    CAutoLock lock(ioFilterLock);
    return iInstrument ? (iInstrument->*iCall)(iArgs...) : E_FAIL;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CDXPlug::GetBankList(int** oBanks, int* oCount)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetBankList, oBanks, oCount);
}

HRESULT STDMETHODCALLTYPE CDXPlug::QueryPatchFlag1(int iBank, int iPatch)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::QueryPatchFlag1, iBank, iPatch);
}

HRESULT STDMETHODCALLTYPE CDXPlug::QueryPatchFlag2(int iBank, int iPatch)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::QueryPatchFlag2, iBank, iPatch);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPatchNames(int iBank, IMfxNameList** oList)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetPatchNames, iBank, oList);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetNoteNames(int iBank, int iPatch, IMfxNameList** oList)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetNoteNames, iBank, iPatch, oList);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetControllerNames(IMfxNameList** oList)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetControllerNames, oList);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetRPNNames(IMfxNameList** oList)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetRPNNames, oList);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetNRPNNames(IMfxNameList** oList)
{
    return CallInstrument(mFilterLock, mInstrument.Get(), &CInstrument::GetNRPNNames, oList);
}

}  // namespace VireoExt::DXPlugin
