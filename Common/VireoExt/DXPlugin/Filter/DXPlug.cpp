#include "VireoExt/DXPlugin/Filter/DXPlug.h"

#include "Vireo/Math/ResponseCurves.h"
#include "Vireo/Serialization/XmlDataObject.h"
#include "VireoExt/DXPlugin/Com/Text.h"
#include "VireoExt/DXPlugin/Filter/MfxDataQueue.h"
#include "VireoExt/DXPlugin/Logic/ControllerMapping.h"
#include "VireoExt/DXPlugin/Logic/StateFraming.h"

#include <cstring>
#include <new>

namespace VireoExt::DXPlugin {

using DirectShow::GetInterface;
using DirectShow::TComPtr;
using Vireo::Core::CAutoLock;

namespace {

std::vector<SMediaParamDescription> DescribeParams(const IParamsInfoList& iInputs, const IParamsInfoList& iOutputs)
{
    std::vector<SMediaParamDescription> params;
    const auto add = [&](const Vireo::DataModel::Objects::IConstParamInfo& iInfo, const char* iPrefix) {
        params.push_back({static_cast<int>(iInfo.GetType()), std::string(iPrefix) + iInfo.GetName(), iInfo.GetUnit(),
                          iInfo.GetMin(), iInfo.GetMax(), iInfo.GetDefault()});
    };
    for (int i = 0; i < iInputs.GetCount(); ++i)
        add(iInputs[i], "");
    for (int i = 0; i < iOutputs.GetCount(); ++i)
        add(iOutputs[i], "OUT:");
    return params;
}

/// Waits a moment for what another thread does with the state, and meanwhile runs the calls that other threads send
/// to this one: that thread may be waiting for this one to read or write the editor's part of the state.
void ServeSentCallsAWhile()
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

/// Returns once no state is being applied, holding no lock.
void WaitForApplications(const Vireo::Audio::Plugin::CParamsApplication& iApplication)
{
    while (iApplication.IsActive())
        ServeSentCallsAWhile();
}

/// Holds the state lock. A host may save or load on the editor's thread while another of its threads holds the lock
/// and waits for the editor's part of the state: so this thread keeps answering while it waits for the lock.
class [[nodiscard]] CStateLockGuard {
public:
    explicit CStateLockGuard(Vireo::System::CCriticalSection& ioLock) : mLock(ioLock)
    {
        while (!mLock.TryLock())
            ServeSentCallsAWhile();
    }
    ~CStateLockGuard() { mLock.Unlock(); }
    CStateLockGuard(const CStateLockGuard&) = delete;
    CStateLockGuard& operator=(const CStateLockGuard&) = delete;

private:
    Vireo::System::CCriticalSection& mLock;
};

}  // namespace

CDXPlug::CDXPlug(IUnknown* iOuter, HRESULT* oResult, std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                 std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                 const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo, double iRefreshRate,
                 const SDXPlugIdentity& iIdentity)
    : CDXPlugProcessor(std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate),
      CBaseFilter(iOuter, *this, *iIdentity.setup->clsid),
      CPersistStream(GetOwner()),
      mInputPin(*this, *this),
      mOutputPin(*this, *this),
      mIdentity(iIdentity),
      mParamAdapters(GetCore().GetInputParamsInfo()),
      mOutputAdapters(GetCore().GetOutputParamsInfo(), GetCore().GetInputParamsInfo().GetCount())
{
    HRESULT result = oResult ? *oResult : S_OK;
    if (SUCCEEDED(result)) {
        try {
            const auto params = DescribeParams(GetCore().GetInputParamsInfo(), GetCore().GetOutputParamsInfo());
            CMediaParams* created = nullptr;
            result = CMediaParams::Create(params, GetOwner(), this, &created);
            *mMediaParams.Receive() = created;
        } catch (const std::bad_alloc&) {
            result = E_OUTOFMEMORY;
        }
        if (mMediaParams) {
            mParamAdapters.ConnectMediaParams(mMediaParams.Get(), mMediaParams.Get());
            mOutputAdapters.ConnectMediaParams(mMediaParams.Get(), mMediaParams.Get());
            GetCore().ConnectGUI(&mParamAdapters, &mOutputAdapters, &GetCurveFactories());
        }
    }
    mInstrument = TComPtr<CInstrument>(new (std::nothrow) CInstrument);
    if (!mInstrument)
        result = E_OUTOFMEMORY;
    else if (SUCCEEDED(result))
        result = S_OK;
    if (oResult)
        *oResult = result;
}

CDXPlug::~CDXPlug()
{
    GetCore().DisconnectGUI();
    if (mMediaParams) {
        // The host may hold the media parameters longer than the filter.
        mMediaParams->Detach();
        mMediaParams.Reset();
    }
    mInstrument.Reset();
    mMIDISink.Reset();
    mDirectConverter.Reset();
    mMillisecondConverter.Reset();
}

HRESULT STDMETHODCALLTYPE CDXPlug::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_ISpecifyPropertyPages)
        return GetInterface(static_cast<ISpecifyPropertyPages*>(this), oObject);
    if (iId == IID_IPersistStream)
        return GetInterface(static_cast<IPersistStream*>(this), oObject);
    if (iId == kIIDDXCustomData)
        return GetInterface(static_cast<IDXCustomData*>(this), oObject);
    if (iId == kIIDStaticFilterPreset)
        return GetInterface(static_cast<IStaticFilterPreset*>(this), oObject);
    if (iId == kIIDMfxInputPort || iId == kIIDMfxSoftSynth) {
        if (!mIdentity.registeredAsDXi) {
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        if (iId == kIIDMfxInputPort)
            return GetInterface(static_cast<IMfxInputPort*>(this), oObject);
        return GetInterface(static_cast<IMfxSoftSynth*>(this), oObject);
    }
    if (CMediaParams* params = GetMediaParams()) {
        if (iId == kIIDMediaParams)
            return GetInterface(static_cast<IMediaParams*>(params), oObject);
        if (iId == kIIDMediaParamInfo)
            return GetInterface(static_cast<IMediaParamInfo*>(params), oObject);
        if (iId == kIIDMediaParamsSetUICallback)
            return GetInterface(static_cast<IMediaParamsSetUICallback*>(params), oObject);
        if (iId == kIIDMediaParamsUICallback)
            return GetInterface(static_cast<IMediaParamsUICallback*>(params), oObject);
    }
    return CBaseFilter::NonDelegatingQueryInterface(iId, oObject);
}

DirectShow::CBasePin* CDXPlug::GetPin(int iIndex)
{
    return iIndex == 0   ? static_cast<DirectShow::CBasePin*>(&mInputPin)
           : iIndex == 1 ? static_cast<DirectShow::CBasePin*>(&mOutputPin)
                         : nullptr;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetClassID(CLSID* oClassId)
{
    if (!oClassId)
        return E_POINTER;
    *oClassId = *mIdentity.setup->clsid;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Stop()
{
    CAutoLock lock(mLock);
    if (IsStopped())
        return S_OK;
    HRESULT result = CBaseFilter::Stop();
    if (SUCCEEDED(result))
        result = FreeConversionBuffers();
    ClearStreaming();
    return result;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Pause()
{
    HRESULT result;
    bool renderWithoutInput;
    {
        CAutoLock lock(mLock);
        if (mState == State_Paused)
            return S_OK;
        const bool wasStopped = IsStopped();
        mStreamPosition = 0;
        result = CBaseFilter::Pause();
        renderWithoutInput = !mInputPin.IsConnected() && mOutputPin.IsConnected();
        if (wasStopped && SUCCEEDED(result))
            result = StartStreaming();
        ClearStreaming();
    }
    if (renderWithoutInput) {
        mInputPin.EndOfStream();
        // Rendering marked the processor as streaming; a paused filter is not.
        ClearStreaming();
    }
    return result;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Run(REFERENCE_TIME iStart)
{
    HRESULT result;
    bool renderWithoutInput;
    {
        CAutoLock lock(mLock);
        result = CBaseFilter::Run(iStart);
        renderWithoutInput = SUCCEEDED(result) && !mInputPin.IsConnected() && mOutputPin.IsConnected();
    }
    if (renderWithoutInput)
        mInputPin.EndOfStream();
    return result;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPages(CAUUID* oPages)
{
    if (!oPages)
        return E_POINTER;
    oPages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
    if (!oPages->pElems) {
        oPages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    oPages->cElems = 1;
    oPages->pElems[0] = mIdentity.propertyPage;
    return S_OK;
}

std::optional<Vireo::Core::CCharString> CDXPlug::SaveStateText()
{
    const Vireo::Audio::Plugin::CParamsApplication& application = GetCore().GetParamsApplication();
    for (;;) {
        {
            const CStateLockGuard lock(mStateLock);
            Vireo::Serialization::CXmlDataObject document("Preset");
            Vireo::Core::CCharString text;
            bool saved = false;
            const auto save = [&] { saved = GetCore().Serialize(document) && document.SaveToString(text); };
            // A thread inside an application itself could wait for ever: it takes the state as it stands.
            const bool here = application.IsAppliedOnThisThread();
            if (here)
                save();
            if (here || application.ReadWhole(save))
                return saved ? std::optional(std::move(text)) : std::nullopt;
        }
        WaitForApplications(application);
    }
}

HRESULT CDXPlug::WriteToStream(IStream* iStream)
{
    const std::optional<Vireo::Core::CCharString> text = SaveStateText();
    if (!text)
        return E_FAIL;
    const std::vector<std::uint8_t> framed = FrameStateText(std::string(text->GetView()));
    return SUCCEEDED(DirectShow::WriteExactly(iStream, framed.data(), static_cast<ULONG>(framed.size()))) ? S_OK
                                                                                                          : E_FAIL;
}

HRESULT CDXPlug::ReadFromStream(IStream* iStream)
{
    const CStateLockGuard lock(mStateLock);
    const auto read = [&](void* oBuffer, std::size_t iSize) -> std::size_t {
        ULONG got = 0;
        return SUCCEEDED(iStream->Read(oBuffer, static_cast<ULONG>(iSize), &got)) ? got : 0;
    };
    const std::optional<std::string> text = ReadFramedStateText(read);
    HRESULT result = E_FAIL;
    if (text) {
        // The state is first checked whole, so that a damaged one changes nothing.
        Vireo::Serialization::CXmlDataObject document("Preset");
        if (document.LoadFromString(*text) && GetCore().DeSerialize(document))
            result = S_OK;
        ApplyParamsWhenIdle();
    }
    GetCore().GetHistoryManager().SaveState();
    return result;
}

int CDXPlug::SizeMax()
{
    const std::optional<Vireo::Core::CCharString> text = SaveStateText();
    return text ? StateSizeMax(text->GetLength()) : 0;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPresetCount(int* oCount)
{
    if (!oCount)
        return E_INVALIDARG;
    *oCount = GetCore().GetPresets().GetCount();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPresetName(int iIndex, WCHAR* oName, int iLength)
{
    auto& presets = GetCore().GetPresets();
    if (iIndex < 0 || iIndex >= presets.GetCount())
        return E_INVALIDARG;
    if (!oName)
        return E_POINTER;
    AnsiToWide(presets[iIndex].GetName(), oName, iLength);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::ApplyPreset(int iIndex)
{
    const CStateLockGuard lock(mStateLock);
    auto& presets = GetCore().GetPresets();
    if (iIndex < 0 || iIndex >= presets.GetCount())
        return E_INVALIDARG;
    presets[iIndex].Apply();
    GetCore().GetHistoryManager().SaveState();
    return S_OK;
}

const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE CDXPlug::GetGUIConnections()
{
    return &GetCore().GetConnections();
}

Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE CDXPlug::GetPluginGUI()
{
    return GetCore().GetEditor();
}

void CDXPlug::OnMediaParamChanged(int iIndex)
{
    if (iIndex >= 0 && iIndex < mParamAdapters.GetCount())
        mParamAdapters.At(iIndex).NotifyValueChanged();
    else if (const int output = iIndex - mParamAdapters.GetCount(); output >= 0 && output < mOutputAdapters.GetCount())
        mOutputAdapters.At(output).NotifyValueChanged();
}

void CDXPlug::AdvancePositions(int iFrames)
{
    mStreamPosition += iFrames;
    mBlockPosition += iFrames;
}

// The host's soft-synth side.

HRESULT STDMETHODCALLTYPE CDXPlug::ConnectHost(IUnknown* iContext)
{
    CAutoLock lock(mLock);
    mMIDISink = DirectShow::QueryInterfaceOf<IMfxEventSink>(iContext, kIIDMfxEventSink);
    mMillisecondConverter = DirectShow::QueryInterfaceOf<IMfxTimeConverter>(iContext, kIIDMfxTimeConverter);
    mDirectConverter = DirectShow::QueryInterfaceOf<IMfxDirectTimeConverter>(iContext, kIIDMfxDirectTimeConverter);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::DisconnectHost()
{
    CAutoLock lock(mLock);
    mMIDISink.Reset();
    mMillisecondConverter.Reset();
    mDirectConverter.Reset();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnTransportStart(LONG iHostTime)
{
    CAutoLock lock(mLock);
    mStartSample = HostTimeToSamples(iHostTime);
    mLoopOffset = 0;
    mBlockPosition = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnTransportLoop(LONG iFrom, LONG iTo)
{
    CAutoLock lock(mLock);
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
    if (mDirectConverter) {
        SMfxTime time{kMfxTimeHost, iHostTime};
        if (SUCCEEDED(mDirectConverter->ConvertTime(&time, kMfxTimeSamples)))
            return time.value;
    } else if (mMillisecondConverter) {
        LONG milliseconds = 0;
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
    CAutoLock lock(mLock);
    int count = 0;
    HRESULT result = iQueue->GetCount(&count);
    if (FAILED(result))
        return result;
    for (int i = 0; i < count; ++i) {
        SMfxEventRecord record{};
        result = iQueue->GetAt(i, &record);
        if (FAILED(result))
            return result;
        SPendingMIDIEvent event{};
        if (ReadHostControlChange(record.bytes, event))
            mPendingEvents.Add(event);
    }
    return result;
}

void CDXPlug::ProcessPendingCCEvents(int iFrames)
{
    if (mPendingEvents.GetCount() == 0)
        return;
    mDueEvents.clear();
    mPendingEvents.TakeDue(
        mBlockPosition, iFrames,
        [this](std::int32_t iTime) { return HostTimeToSamples(iTime) + mLoopOffset - mStartSample; }, mDueEvents);
    if (mDueEvents.empty())
        return;
    CMfxDataQueue queue(mDueEvents);
    ProcessMIDIInput(-1, &queue);
}

HRESULT STDMETHODCALLTYPE CDXPlug::ProcessMIDIInput(LONG, IMfxDataQueue* iQueue)
{
    if (!iQueue)
        return E_POINTER;
    CAutoLock lock(mLock);
    int count = 0;
    HRESULT result = iQueue->GetCount(&count);
    if (FAILED(result))
        return result;
    auto& controller = GetCore().GetMIDIController();
    const auto& settings = controller.GetConstMIDIInputSettings();
    CMediaParams* params = GetMediaParams();
    bool seen = false;
    bool set = false;
    int lastChannel = 0, lastController = 0, lastValue = 0;
    for (int i = 0; i < count; ++i) {
        SMfxEventRecord record{};
        result = iQueue->GetAt(i, &record);
        if (FAILED(result))
            break;
        SPendingMIDIEvent event;
        std::memcpy(&event, record.bytes, sizeof event);
        if ((event.status & 0xF0) != 0xB0)
            continue;
        const int channel = (event.status & 0x0F) + 1;
        const int number = event.data1 & 0x7F;
        const int value = event.data2 & 0x7F;
        for (int j = 0; j < settings.GetCount() && params; ++j) {
            const auto& setting = settings[j];
            if (!setting.IsEnabled() || (setting.GetChannel() != 0 && setting.GetChannel() != channel) ||
                setting.GetNumber() != number)
                continue;
            const auto& curve = *Vireo::Math::GetResponseCurveFunctions(setting.GetCurve()).curve;
            float mapped = ControllerToValue(value, setting.GetMin(), setting.GetMax(), curve);
            // While bypassed, MIDI moves nothing, the bypass included.
            if (params->GetCurrentValue(0) < 0.5f && j < params->GetCount()) {
                DWORD index = static_cast<DWORD>(j);
                params->ParamsBeginCapture(&index, 1);
                params->ParamsChanged(&index, 1, &mapped);
                set = true;
            }
        }
        seen = true;
        lastChannel = channel;
        lastController = number;
        lastValue = value;
    }
    if (seen) {
        Vireo::Audio::Plugin::CMIDICCMessage last;
        last.SetChannel(lastChannel);
        last.SetController(lastController);
        last.SetValue(lastValue);
        controller.GetWritableLastMessage().Assign(last, true);
    }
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
    WriteHostControlChange(SamplesToHostTime(mBlockPosition - mLoopOffset + mStartSample), channel, setting.GetNumber(),
                           value, record.bytes);
    mMIDISink->OnEvent(static_cast<IMfxInputPort*>(this), record.bytes);
}

#define VIREO_FORWARD_TO_INSTRUMENT(call) \
    CAutoLock lock(mLock);                \
    return mInstrument ? mInstrument->call : E_FAIL

HRESULT STDMETHODCALLTYPE CDXPlug::GetBankList(int** oBanks, int* oCount)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetBankList(oBanks, oCount));
}
HRESULT STDMETHODCALLTYPE CDXPlug::QueryPatchFlag1(int iBank, int iPatch)
{
    VIREO_FORWARD_TO_INSTRUMENT(QueryPatchFlag1(iBank, iPatch));
}
HRESULT STDMETHODCALLTYPE CDXPlug::QueryPatchFlag2(int iBank, int iPatch)
{
    VIREO_FORWARD_TO_INSTRUMENT(QueryPatchFlag2(iBank, iPatch));
}
HRESULT STDMETHODCALLTYPE CDXPlug::GetPatchNames(int iBank, IMfxNameList** oList)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetPatchNames(iBank, oList));
}
HRESULT STDMETHODCALLTYPE CDXPlug::GetNoteNames(int iBank, int iPatch, IMfxNameList** oList)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetNoteNames(iBank, iPatch, oList));
}
HRESULT STDMETHODCALLTYPE CDXPlug::GetControllerNames(IMfxNameList** oList)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetControllerNames(oList));
}
HRESULT STDMETHODCALLTYPE CDXPlug::GetRPNNames(IMfxNameList** oList)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetRPNNames(oList));
}
HRESULT STDMETHODCALLTYPE CDXPlug::GetNRPNNames(IMfxNameList** oList)
{
    VIREO_FORWARD_TO_INSTRUMENT(GetNRPNNames(oList));
}

DirectShow::CUnknown* CreateDXPlug(IUnknown* iOuter, HRESULT* oResult,
                                   std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                                   const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo,
                                   double iRefreshRate, std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                                   const SDXPlugIdentity& iIdentity)
{
    if (!iFilter)
        return nullptr;
    iFilter->Initialize(44100, nullptr, true);
    return new (std::nothrow)
        CDXPlug(iOuter, oResult, std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate, iIdentity);
}

}  // namespace VireoExt::DXPlugin
