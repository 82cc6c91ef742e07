/*
 * Joins a plug-in processor to a DirectShow filter graph: one object answers the filter, property
 * page, persistence, preset and soft synth interfaces, and hands out those of a separate media
 * parameter object. State changes of the graph run under the filter lock, but rendering for an
 * unconnected input starts after its release. Saved state, loaded state and presets go through
 * mStateLock instead; state travels as XML text inside a byte frame. CreateDXPlug must initialise
 * the DSP filter before the constructor reads the core.
 */
#include "VireoExt/DXPlugin/Filter/DXPlug.h"

#include "Vireo/Serialization/XmlDataObject.h"
#include "VireoExt/DXPlugin/Com/Text.h"
#include "VireoExt/DXPlugin/Logic/StateFraming.h"

#include <new>

namespace VireoExt::DXPlugin {

using DirectShow::GetInterface;
using DirectShow::TComPtr;
using Vireo::Core::CAutoLock;

namespace {

// The position in this list is the media parameter index: inputs first, then outputs. With 10
// inputs, output 2 has index 12. The output adapters' offset and OnMediaParamChanged rely on this
// order.
std::vector<SMediaParamDescription> DescribeParams(const IParamsInfoList& iInputs, const IParamsInfoList& iOutputs)
{
    std::vector<SMediaParamDescription> params;
    const auto add = [&](const Vireo::DataModel::Objects::IConstParamInfo& iInfo, const char* iPrefix) {
        params.push_back({static_cast<int>(iInfo.GetType()), std::string(iPrefix) + iInfo.GetName(), iInfo.GetUnit(),
                          iInfo.GetMin(), iInfo.GetMax(), iInfo.GetDefault()});
    };
    for (int i = 0; i < iInputs.GetCount(); ++i)
        add(iInputs[i], "");
    // The prefix keeps an output apart from an input of the same name: two called Gain become
    // "Gain" and "OUT:Gain".
    for (int i = 0; i < iOutputs.GetCount(); ++i)
        add(iOutputs[i], "OUT:");
    return params;
}

}  // namespace

// The base filter and both pins get the same lock, so connecting and changing state exclude each
// other. Failure is reported through oResult alone: the object is constructed all the same, and
// the caller must look at the result before using it.
CDXPlug::CDXPlug(IUnknown* iOuter, HRESULT* oResult, std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                 std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                 const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo, double iRefreshRate,
                 const SDXPlugIdentity& iIdentity)
    : CDXPlugProcessor(std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate),
      CBaseFilter(iOuter, GetFilterLock(), *iIdentity.setup->clsid),
      CPersistStream(GetOwner()),
      mInputPin(*this, GetFilterLock()),
      mOutputPin(*this, GetFilterLock()),
      mIdentity(iIdentity),
      mParamAdapters(GetCore().GetInputParamsInfo()),
      mOutputAdapters(GetCore().GetOutputParamsInfo(), GetCore().GetInputParamsInfo().GetCount())
{
    // A failure that the caller passes in is kept and skips the media parameters; a null oResult
    // counts as success.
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
        // Without media parameters neither the adapters nor the GUI are connected. The adapters
        // come first, since ConnectGUI hands them to the core.
        if (mMediaParams) {
            mParamAdapters.ConnectMediaParams(mMediaParams.Get(), mMediaParams.Get());
            mOutputAdapters.ConnectMediaParams(mMediaParams.Get(), mMediaParams.Get());
            GetCore().ConnectGUI(&mParamAdapters, &mOutputAdapters, &GetCurveFactories());
        }
    }
    // Made even after an earlier failure. If the allocation fails, E_OUTOFMEMORY replaces the
    // earlier code; otherwise a success code such as S_FALSE is reported as plain S_OK.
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
    // The GUI goes first, while the adapters and media parameters that it was connected to still
    // exist.
    GetCore().DisconnectGUI();
    if (mMediaParams) {
        // The host may hold the media parameters longer than the filter.
        mMediaParams->Detach();
        // Detach above was the object's own method, not the holder's; this gives up the filter's
        // reference.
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
    // The soft synth interfaces exist only under a DXi registration. Otherwise the query ends here
    // with a null pointer and does not reach the base filter.
    if (iId == kIIDMfxInputPort || iId == kIIDMfxSoftSynth) {
        if (!mIdentity.registeredAsDXi) {
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        if (iId == kIIDMfxInputPort)
            return GetInterface(static_cast<IMfxInputPort*>(this), oObject);
        return GetInterface(static_cast<IMfxSoftSynth*>(this), oObject);
    }
    // These interfaces belong to another object, which was created with this filter's owner. If
    // its creation failed, the queries fall through to the base filter.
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

// The two pins have different types, so the casts give the conditional one common type. The
// pointer carries no added reference, and an index other than 0 or 1 gives null.
DirectShow::CBasePin* CDXPlug::GetPin(int iIndex)
{
    return iIndex == 0   ? static_cast<DirectShow::CBasePin*>(&mInputPin)
           : iIndex == 1 ? static_cast<DirectShow::CBasePin*>(&mOutputPin)
                         : nullptr;
}

// One override serves the IPersist of both the base filter and the persistence interface.
HRESULT STDMETHODCALLTYPE CDXPlug::GetClassID(CLSID* oClassId)
{
    if (!oClassId)
        return E_POINTER;
    *oClassId = *mIdentity.setup->clsid;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Stop()
{
    CAutoLock lock(mFilterLock);
    // A repeated Stop ends here and applies no parameters again.
    if (IsStopped())
        return S_OK;
    HRESULT result = CBaseFilter::Stop();
    // Captures end and buffers go only once the base filter has stopped. If it fails, they stay;
    // if freeing fails, that code becomes the result of Stop.
    if (SUCCEEDED(result)) {
        EndEveryCapture();
        result = FreeConversionBuffers();
    }
    ClearStreaming();
    // What was set after the last block read the values reaches the stopped filter now, and its outputs are published
    // once more, by the idle application alone: a block delivered across the stop publishes nothing.
    ApplyParamsWhenIdle();
    return result;
}

// The caller holds the filter lock and must release it before acting on oRender. A filter already
// paused keeps its stream position; one that was running restarts it at 0 without starting the
// streaming again.
HRESULT CDXPlug::PauseUnderLock(bool& oRender)
{
    oRender = false;
    if (mState == State_Paused)
        return S_OK;
    // Read before the base class changes the state, since only a start from stopped needs
    // StartStreaming.
    const bool wasStopped = IsStopped();
    mStreamPosition = 0;
    HRESULT result = CBaseFilter::Pause();
    if (wasStopped && SUCCEEDED(result))
        result = StartStreaming();
    // A filter that failed to start has no stream to render.
    oRender = SUCCEEDED(result) && !mInputPin.IsConnected() && mOutputPin.IsConnected();
    ClearStreaming();
    return result;
}

// Call without the filter lock: delivery may wait for a paused renderer, and a Stop from another
// thread needs that lock to get in. EndOfStream on the unconnected input stands in for the signal
// of an upstream filter.
void CDXPlug::RenderWithoutInput()
{
    mInputPin.EndOfStream();
    CAutoLock lock(mFilterLock);
    // Rendering marked the processor as streaming; a filter that is not running is not. Under the lock, since a
    // block may be rendered meanwhile for a run.
    if (mState != State_Running)
        ClearStreaming();
}

HRESULT STDMETHODCALLTYPE CDXPlug::Pause()
{
    HRESULT result;
    bool render;
    {
        CAutoLock lock(mFilterLock);
        result = PauseUnderLock(render);
    }
    // The lock's scope has ended here. The result was fixed before rendering, so a rendering
    // failure does not show in it.
    if (render)
        RenderWithoutInput();
    return result;
}

// With only the output connected, a start from stopped renders twice: once for the pause and once
// for the run. From paused it renders once, and with a connected input not at all.
HRESULT STDMETHODCALLTYPE CDXPlug::Run(REFERENCE_TIME iStart)
{
    HRESULT result = S_OK;
    bool renderPaused = false;
    bool render;
    {
        CAutoLock lock(mFilterLock);
        // From stopped the base filter would pause through Pause, which would render under this lock.
        if (IsStopped())
            result = PauseUnderLock(renderPaused);
        if (SUCCEEDED(result))
            result = CBaseFilter::Run(iStart);
        // Set only when the run itself succeeded; renderPaused may be true even when it did not.
        render = SUCCEEDED(result) && !mInputPin.IsConnected() && mOutputPin.IsConnected();
    }
    if (renderPaused)
        RenderWithoutInput();
    if (render)
        RenderWithoutInput();
    return result;
}

// The caller owns the array and frees it with CoTaskMemFree. When memory runs out, it gets a null
// array with a count of 0.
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

// Serialises the state as text that no parameter application has changed halfway. Each pass builds
// a new document; when ReadWhole refuses, the text is dropped and the pass repeated. An empty
// result means that serialising failed, which is not retried.
std::optional<Vireo::Core::CCharString> CDXPlug::SaveStateText()
{
    const Vireo::Audio::Plugin::CParamsApplication& application = GetCore().GetParamsApplication();
    for (;;) {
        {
            const CStateLock::CGuard lock(mStateLock);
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
        // The inner scope has released mStateLock by now, so a thread that needs it to finish its
        // application is not blocked by this wait.
        CStateLock::WaitForApplications(application);
    }
}

// The text is complete before the first byte is written, so a failed serialisation leaves the
// stream untouched. Every failure is reported as E_FAIL.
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
    const CStateLock::CGuard lock(mStateLock);
    const auto read = [&](void* oBuffer, std::size_t iSize) -> std::size_t {
        ULONG got = 0;
        // A failed read counts as 0 bytes and a short one as what arrived, so the frame reader can
        // tell that data is lacking.
        return SUCCEEDED(iStream->Read(oBuffer, static_cast<ULONG>(iSize), &got)) ? got : 0;
    };
    const std::optional<std::string> text = ReadFramedStateText(read);
    HRESULT result = E_FAIL;
    if (text) {
        // The state is first checked whole, so that a damaged one changes nothing.
        Vireo::Serialization::CXmlDataObject document("Preset");
        if (document.LoadFromString(*text) && GetCore().DeSerialize(document))
            result = S_OK;
        // Runs inside mStateLock, so a save on another thread cannot fall between loading the
        // values and applying them.
        ApplyParamsWhenIdle();
    }
    GetCore().GetHistoryManager().SaveState();
    return result;
}

// Serialises the whole state to learn its length, so it costs as much as a save and may wait like
// one. 0 means that serialising failed.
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
    // The index is checked before the pointer: a bad index with a null name gives E_INVALIDARG,
    // not E_POINTER.
    if (iIndex < 0 || iIndex >= presets.GetCount())
        return E_INVALIDARG;
    if (!oName)
        return E_POINTER;
    AnsiToWide(presets[iIndex].GetName(), oName, iLength);
    return S_OK;
}

// Takes the same lock as saving and loading, so a preset does not change the state in the middle
// of either. A refused index leaves the history as it was.
HRESULT STDMETHODCALLTYPE CDXPlug::ApplyPreset(int iIndex)
{
    const CStateLock::CGuard lock(mStateLock);
    auto& presets = GetCore().GetPresets();
    if (iIndex < 0 || iIndex >= presets.GetCount())
        return E_INVALIDARG;
    presets[iIndex].Apply();
    GetCore().GetHistoryManager().SaveState();
    return S_OK;
}

// Points into the core without a reference count, so it must not be used after the filter is gone.
const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE CDXPlug::GetGUIConnections()
{
    return &GetCore().GetConnections();
}

Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE CDXPlug::GetPluginGUI()
{
    return GetCore().GetEditor();
}

// Undoes the numbering of DescribeParams. With 10 inputs and 3 outputs, index 4 notifies input 4,
// index 12 notifies output 2, and 13 or -1 notifies nothing.
void CDXPlug::OnMediaParamChanged(int iIndex)
{
    if (iIndex >= 0 && iIndex < mParamAdapters.GetCount())
        mParamAdapters.At(iIndex).NotifyValueChanged();
    else if (const int output = iIndex - mParamAdapters.GetCount(); output >= 0 && output < mOutputAdapters.GetCount())
        mOutputAdapters.At(output).NotifyValueChanged();
}

// Multiplies before dividing, so that parts of a second survive: 5,000,000 units at 44,100 Hz give
// frame 22,050. The remainder is cut off.
void CDXPlug::PlaceStreamAt(REFERENCE_TIME iTime)
{
    // A sample time counts units of 100 ns.
    mStreamPosition = iTime * static_cast<std::int64_t>(mInputFormat.nSamplesPerSec) / 10'000'000;
}

// Both counters move by the same frames, but a pause and PlaceStreamAt set only mStreamPosition.
void CDXPlug::AdvancePositions(int iFrames)
{
    mStreamPosition += iFrames;
    mBlockPosition += iFrames;
}

// Takes ownership of the filter and the editor. Null means that there was no filter or no memory
// for the object, and oResult is then left as it was. Otherwise the object comes back with no
// reference counted for the caller, who must take the first one.
DirectShow::CUnknown* CreateDXPlug(IUnknown* iOuter, HRESULT* oResult,
                                   std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                                   std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                                   const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo,
                                   double iRefreshRate, const SDXPlugIdentity& iIdentity)
{
    if (!iFilter)
        return nullptr;
    // The filter is ready before anything reads it: the core and the editor read its response, and the host and the
    // editor set its values, before any stream starts, and a filter without a rate ignores them. No format is agreed
    // yet, so it takes the rate that the media parameters also assume until one is; StartStreaming initialises it
    // again at the stream's rate and keeps its values. Only here does it take its defaults.
    iFilter->Initialize(44100, nullptr, true);
    return new (std::nothrow)
        CDXPlug(iOuter, oResult, std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate, iIdentity);
}

}  // namespace VireoExt::DXPlugin
