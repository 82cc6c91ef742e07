#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

using namespace std::chrono_literals;
using DirectShow::TComPtr;

/// Counts the captures that the plug-in reports to the host, from any thread.
class CCaptureCounter final : public IMediaParamsUICallback {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD*, DWORD iCount) override
    {
        begins += static_cast<int>(iCount);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD*, DWORD, float*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD*, DWORD iCount) override
    {
        ends += static_cast<int>(iCount);
        return S_OK;
    }

    std::atomic<int> begins = 0;
    std::atomic<int> ends = 0;
};

/// A listener that holds the first notification until it is let go, so that a test can act meanwhile.
class CHeldListener {
public:
    void operator()()
    {
        if (mHeld.exchange(true))
            return;
        mInside.set_value();
        mRelease.get_future().wait();
    }
    bool WaitInside() { return mInside.get_future().wait_for(5s) == std::future_status::ready; }
    void Release() { mRelease.set_value(); }

private:
    std::atomic<bool> mHeld = false;
    std::promise<void> mInside;
    std::promise<void> mRelease;
};

class Locking : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

    Locking()
        : harness(std::make_unique<Vireo::Testing::CMeterTestFilter>(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32),
                  512),
          plug(harness.GetPlug())
    {}
    // Bypass, Gain and Offset are the inputs.
    Vireo::DataModel::IParam& Gain() { return (*plug.GetCore().GetConnections().GetInputParams())[1]; }

    CStreamHarness harness;
    CDXPlug& plug;
};

TEST_F(Locking, StreamingStartsOnceAndWaitsForTheEditorApplyingAParameter)
{
    auto& automation = plug.GetCore().GetMIDIController().GetAutomationSettings();
    automation[0].SetEnabled(true);
    automation[1].SetEnabled(false);
    CCaptureCounter host;
    plug.GetMediaParams()->SetUICallback(&host);
    ASSERT_EQ(plug.Stop(), S_OK);
    EXPECT_EQ(host.ends, plug.GetMediaParams()->GetCount()) << "stopping ends every capture";

    host.begins = 0;
    EXPECT_EQ(plug.Pause(), S_OK);
    EXPECT_EQ(plug.Pause(), S_OK);
    EXPECT_EQ(host.begins, 1) << "the second pause does not start the stream again";
    ASSERT_EQ(plug.Stop(), S_OK);

    // The editor's thread applies a parameter to the idle filter, and the curve it changes calls a listener there.
    host.begins = 0;
    CHeldListener listener;
    const Vireo::Core::CConnection connection =
        plug.GetCurveFactories().At(0).GetCurveChangedEventProvider().Connect(std::ref(listener));
    std::thread editor([this] { Gain().SetValue(0.5f); });
    ASSERT_TRUE(listener.WaitInside());
    auto pausing = std::async(std::launch::async, [this] { return plug.Pause(); });
    EXPECT_EQ(pausing.wait_for(200ms), std::future_status::timeout);
    EXPECT_EQ(host.begins, 0) << "the stream starts only after the editor has applied its change";
    listener.Release();
    EXPECT_EQ(pausing.get(), S_OK);
    editor.join();
    EXPECT_EQ(host.begins, 1);
    plug.GetMediaParams()->SetUICallback(nullptr);
}

TEST_F(Locking, AnAdapterEventLetsNoListenerInWhileAnotherThreadNotifies)
{
    auto& gain = Gain();
    const std::pair<Vireo::Core::IEventProvider*, std::function<void()>> cases[] = {
        {&gain.GetValueChangedEventProvider(), [this] { plug.GetMediaParams()->SetParam(1, 0.25f); }},
        {&gain.GetBeginCaptureEventProvider(), [&gain] { gain.BeginCapture(); }},
    };
    for (const auto& [provider, trigger] : cases) {
        CHeldListener listener;
        const Vireo::Core::CConnection held = provider->Connect(std::ref(listener));
        std::thread streaming(trigger);
        ASSERT_TRUE(listener.WaitInside());
        auto joining = std::async(std::launch::async, [provider] { return provider->Connect([] {}); });
        EXPECT_EQ(joining.wait_for(200ms), std::future_status::timeout);
        listener.Release();
        EXPECT_TRUE(joining.get().IsConnected());
        streaming.join();
    }
    gain.EndCapture();
}

TEST_F(Locking, AHostHoldingTheFilterLockLetsAnotherThreadSetAParameter)
{
    // As a host saving the state while the model's thread, which it waits for, moves a parameter.
    DirectShow::CCritSec& filterLock = plug.GetFilterLock();
    filterLock.Lock();
    auto setting = std::async(std::launch::async, [this] {
        Gain().SetValue(1.5f);
        Gain().BeginCapture();
        Gain().EndCapture();
    });
    const bool done = setting.wait_for(5s) == std::future_status::ready;
    filterLock.Unlock();
    setting.get();
    EXPECT_TRUE(done);
    EXPECT_EQ(Gain().GetValue(), 1.5f);
}

TEST_F(Locking, ReferenceCountsLoseNothingAcrossThreads)
{
    IUnknown* filter = harness.GetPlugUnknown();
    TComPtr<IMediaParams> params = DirectShow::QueryInterfaceOf<IMediaParams>(filter, kIIDMediaParams);
    ASSERT_TRUE(params);
    const ULONG filterStart = filter->AddRef();
    const ULONG paramsStart = params->AddRef();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int n = 0; n < 100000; ++n) {
                filter->AddRef();
                params->AddRef();
                filter->Release();
                params->Release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(filter->Release(), filterStart - 1);
    EXPECT_EQ(params->Release(), paramsStart - 1);
}

/// An editor whose state lives on its window's thread: saving or loading it waits until that thread has run the call.
/// The wait gives up after a while, so that a deadlock fails the test instead of hanging it.
class CWindowThreadEditor final : public Vireo::Audio::Plugin::IPluginGUI {
public:
    ~CWindowThreadEditor() override { Stop(); }

    /// The window's thread first waits for a state call, then runs iGesture, as a user's click that stops the host,
    /// and only then answers the calls marshalled to it.
    void Start(std::function<void()> iGesture)
    {
        mThread = std::thread([this, gesture = std::move(iGesture)] {
            {
                std::unique_lock lock(mMutex);
                mChanged.wait_for(lock, 10s, [this] { return mAsked || mStopping; });
            }
            gesture();
            gestureDone = true;
            for (;;) {
                std::function<void()> call;
                {
                    std::unique_lock lock(mMutex);
                    mChanged.wait(lock, [this] { return !mCalls.empty() || mStopping; });
                    if (mCalls.empty())
                        return;
                    call = std::move(mCalls.front());
                    mCalls.pop_front();
                }
                call();
            }
        });
    }
    void Stop()
    {
        {
            const std::lock_guard lock(mMutex);
            mStopping = true;
        }
        mChanged.notify_all();
        if (mThread.joinable())
            mThread.join();
    }

    bool Serialize(Vireo::Serialization::IWriteDataStream& ioStream) const override
    {
        return RunOnWindowThread([&] { ioStream.WriteInt("zoom", 2); });
    }
    bool DeSerialize(Vireo::Serialization::IReadDataStream& ioStream) override
    {
        return RunOnWindowThread([&] {
            int zoom = 0;
            ioStream.ReadInt("zoom", zoom);
        });
    }

    void OnIdle() override {}
    void SetConnections(const Vireo::Audio::Plugin::IPluginGUIConnections*) override {}
    bool Open(HWND) override { return true; }
    void Close() override {}
    void Show(bool) override {}
    void SetRect(const Vireo::Core::C2DRectangle&) override {}
    void Invalidate() override {}
    Vireo::Core::C2DSize* GetSize(Vireo::Core::C2DSize* oSize) override { return oSize; }
    const char* GetTitle() const override { return "Editor"; }
    HWND GetWindowHandle() const override { return nullptr; }
    Vireo::Core::IEventProvider& GetResizeEventProvider() override { return mEvents; }
    Vireo::Core::IEventProvider& GetModifiedEventProvider() override { return mEvents; }
    float GetOpacity() const override { return 1; }
    Vireo::Core::IEventProvider& GetSkinEventProvider() override { return mEvents; }

    std::atomic<bool> gestureDone = false;
    mutable std::atomic<int> unanswered = 0;

private:
    bool RunOnWindowThread(const std::function<void()>& iCall) const
    {
        if (!mThread.joinable() || std::this_thread::get_id() == mThread.get_id()) {
            iCall();
            return true;
        }
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> answer = done->get_future();
        {
            const std::lock_guard lock(mMutex);
            mAsked = true;
            mCalls.emplace_back([iCall, done] {
                iCall();
                done->set_value();
            });
        }
        mChanged.notify_all();
        if (answer.wait_for(5s) == std::future_status::ready)
            return true;
        ++unanswered;
        // Taken back, so that the late answer touches nothing of the caller's.
        const std::lock_guard lock(mMutex);
        mCalls.clear();
        return false;
    }

    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    mutable std::deque<std::function<void()>> mCalls;
    mutable bool mAsked = false;
    bool mStopping = false;
    std::thread mThread;
    Vireo::Core::CEventProvider mEvents;
};

TEST_F(Locking, SavingOrLoadingWhileTheEditorsThreadStopsOrPausesTheFilterNeverDeadlocks)
{
    DirectShow::SFilterSetup setup{&IID_IUnknown, L"Test", 0x200000, 0, nullptr};
    const SDXPlugIdentity identity{&setup, IID_IUnknown, false};
    using CGesture = HRESULT (STDMETHODCALLTYPE CDXPlug::*)();
    const std::pair<bool, CGesture> cases[] = {
        {true, &CDXPlug::Stop}, {true, &CDXPlug::Pause}, {false, &CDXPlug::Stop}, {false, &CDXPlug::Pause}};
    for (const auto& [saving, gesture] : cases) {
        SCOPED_TRACE(saving ? "saving" : "loading");
        auto owned = std::make_unique<CWindowThreadEditor>();
        CWindowThreadEditor& editor = *owned;
        HRESULT created = S_OK;
        auto* object = CreateDXPlug(nullptr, &created, std::make_unique<Vireo::Testing::CMeterTestFilter>(),
                                    std::move(owned), nullptr, 20.0, identity);
        ASSERT_TRUE(object);
        ASSERT_EQ(created, S_OK);
        auto& filter = *static_cast<CDXPlug*>(object);
        const TComPtr<IUnknown> reference(filter.GetOwner());
        TComPtr<IPersistStream> persist =
            DirectShow::QueryInterfaceOf<IPersistStream>(reference.Get(), IID_IPersistStream);
        ASSERT_TRUE(persist);
        TComPtr<IStream> stream;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()), S_OK);
        ASSERT_EQ(persist->Save(stream.Get(), FALSE), S_OK);
        ASSERT_EQ(stream->Seek({}, STREAM_SEEK_SET, nullptr), S_OK);
        if (gesture == &CDXPlug::Stop) {
            ASSERT_EQ(filter.Pause(), S_OK);
        }

        editor.Start([&filter, gesture] { (filter.*gesture)(); });
        const HRESULT result = saving ? persist->Save(stream.Get(), FALSE) : persist->Load(stream.Get());
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(editor.unanswered, 0) << "the host's thread waited for the editor's with the filter lock held";
        editor.Stop();
        EXPECT_TRUE(editor.gestureDone);
        filter.Stop();
    }
}

TEST_F(Locking, ABlockSeesAStoredStateWholeOrNotAtAll)
{
    // Two states, each with Gain and Offset equal; another thread applies them in turn while blocks run.
    auto& params = *plug.GetCore().GetConnections().GetInputParams();
    Vireo::Serialization::CXmlDataObject states[] = {Vireo::Serialization::CXmlDataObject("Preset"),
                                                     Vireo::Serialization::CXmlDataObject("Preset")};
    for (int k = 0; k < 2; ++k) {
        params[1].SetValue(0.25f + 0.5f * k);
        params[2].SetValue(0.25f + 0.5f * k);
        ASSERT_TRUE(plug.GetCore().Serialize(states[k]));
    }
    const auto& meter = static_cast<const Vireo::Testing::CMeterTestFilter&>(*plug.GetCore().GetFilter());
    std::atomic<bool> running = true;
    std::thread applying([&] {
        for (int n = 0; running; ++n)
            plug.GetCore().DeSerialize(states[n % 2]);
    });
    std::vector<float> block(2 * 512, 0.5f);
    int mixed = 0;
    for (int n = 0; n < 3000; ++n) {
        ASSERT_EQ(harness.Push(block.data(), 512), S_OK);
        // A block starts from where the previous one ended, so a mixed read shows in the block after it.
        const float startGain = meter.GetGain() - meter.GetLastGainStep() * 512;
        if (std::abs(startGain - meter.GetOffset()) > 1e-3f)
            ++mixed;
    }
    running = false;
    applying.join();
    EXPECT_EQ(mixed, 0) << "blocks ran with one state's gain and the other's offset";
}

/// Gives one block of tail once its input has gone, then nothing.
class CTailFilter final : public Vireo::Testing::CMeterTestFilter {
public:
    bool ProcessSilentInput(Vireo::Audio::DSP::IAudioStreams& oOutputs, int iFrames,
                            const Vireo::Audio::DSP::IParamsVariations* iVariations) override
    {
        if (mTailGiven)
            return CMeterTestFilter::ProcessSilentInput(oOutputs, iFrames, iVariations);
        mTailGiven = true;
        return true;
    }

private:
    bool mTailGiven = false;
};

TEST(LockingWithoutInput, ARendererHoldingTheTailLeavesTheFilterToTheHost)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // A run from stopped pauses first: it renders the tail, then once more the end of the stream alone.
    const struct {
        const char* name;
        HRESULT (*start)(CDXPlug&);
        int endsOfStream;
    } starts[] = {
        {"a pause", [](CDXPlug& ioPlug) { return ioPlug.Pause(); }, 1},
        {"a run from stopped", [](CDXPlug& ioPlug) { return ioPlug.Run(0); }, 2},
    };
    // A stop ends the rendering: the block the renderer holds is the last, and no end of the stream follows it.
    const struct {
        const char* name;
        HRESULT (*call)(CDXPlug&);
        bool stops;
    } calls[] = {
        {"a transport start", [](CDXPlug& ioPlug) { return ioPlug.OnTransportStart(0); }, false},
        {"a stop", [](CDXPlug& ioPlug) { return ioPlug.Stop(); }, true},
    };
    for (const auto& start : starts)
        for (const auto& host : calls) {
            const std::string name = std::string(host.name) + " during " + start.name;
            CStreamHarness harness(std::make_unique<CTailFilter>(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
            CDXPlug& plug = harness.GetPlug();
            harness.RemoveSource();
            harness.PauseSink();
            harness.HoldDeliveries();
            auto starting = std::async(std::launch::async, [&plug, &start] { return start.start(plug); });
            const bool held = harness.WaitForAHeldDelivery(5s);
            auto answer = std::async(std::launch::async, [&plug, &host] { return host.call(plug); });
            const bool answered = answer.wait_for(2s) == std::future_status::ready;
            harness.ReleaseDeliveries();
            EXPECT_TRUE(held) << name << ": the tail reached the renderer";
            EXPECT_TRUE(answered) << name << " waited for the renderer to let its block go";
            EXPECT_EQ(answer.get(), S_OK) << name;
            EXPECT_EQ(starting.get(), S_OK) << name;
            EXPECT_EQ(harness.GetDelivered(), 1) << name;
            EXPECT_EQ(harness.GetEndsOfStream(), host.stops ? 0 : start.endsOfStream) << name;
        }
}

// A flush that comes while the end of the stream is being rendered: the streaming thread is still inside downstream
// when the flush begins. Its end must reach downstream only after that thread left, and nothing of the flushed stream,
// not even its end, may follow. A system renderer that meets an end of the stream and the end of a flush together
// takes its two locks in opposite orders and never returns.
TEST(LockingWhileFlushing, TheEndOfAFlushWaitsForTheStreamingThreadAndNothingOfTheFlushedStreamFollows)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CStreamHarness harness(std::make_unique<CTailFilter>(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    CDXPlugInputPin& input = harness.GetPlug().GetInputPin();
    harness.HoldDeliveries();
    auto ending = std::async(std::launch::async, [&input] { return input.EndOfStream(); });
    ASSERT_TRUE(harness.WaitForAHeldDelivery(5s)) << "the tail reached the renderer";
    EXPECT_EQ(input.BeginFlush(), S_OK);
    auto ended = std::async(std::launch::async, [&input] { return input.EndFlush(); });
    const bool waited = ended.wait_for(300ms) == std::future_status::timeout;
    harness.ReleaseDeliveries();
    EXPECT_TRUE(waited) << "the end of the flush went downstream while a block of the stream was still there";
    EXPECT_EQ(ended.get(), S_OK);
    EXPECT_EQ(ending.get(), S_FALSE);
    EXPECT_EQ(harness.GetDelivered(), 1);
    EXPECT_EQ(harness.GetEndsOfStream(), 0);
}

/// Echoes "Offset" as its output "Blocks", and shows in "Peak" how often a thread other than the one that made it
/// updated its outputs, modulo 4: every publication of a block changes "Peak", even one that follows the stop's own
/// publication with no block between, and an idle application on the test's thread does not.
class CEchoFilter final : public Vireo::Testing::CMeterTestFilter {
private:
    void UpdateOutputParams() override
    {
        if (std::this_thread::get_id() != mMaker)
            mUpdates = (mUpdates + 1) % 4;
        SetOutputValue(kPeak, static_cast<float>(mUpdates));
        SetOutputValue(kBlocks, GetOffset());
    }

    const std::thread::id mMaker = std::this_thread::get_id();
    int mUpdates = 0;
};

/// Holds the streaming thread where it publishes "Peak", until the test lets it go; or sees that thread end first.
class CPublicationGate {
public:
    /// On any thread but the test's.
    void Hold()
    {
        std::unique_lock lock(mLock);
        mHeld = true;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mReleased; });
    }
    void End()
    {
        const std::lock_guard lock(mLock);
        mEnded = true;
        mChanged.notify_all();
    }
    /// True when the streaming thread is held, false when it ended without publishing.
    bool WaitHeldOrEnded()
    {
        std::unique_lock lock(mLock);
        mChanged.wait_for(lock, 5s, [this] { return mHeld || mEnded; });
        return mHeld;
    }
    void Release()
    {
        const std::lock_guard lock(mLock);
        mReleased = true;
        mChanged.notify_all();
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mHeld = false;
    bool mEnded = false;
    bool mReleased = false;
};

/// The echo filter streaming blocks longer than a refresh period, so that every block publishes, with its outputs set
/// silently: an automation output would apply the values again itself.
class LockingAfterAStop : public testing::Test {
protected:
    static constexpr int kFrames = 4096;

    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

    void SetUp() override
    {
        for (auto& setting : plug.GetCore().GetMIDIController().GetAutomationSettings())
            setting.SetEnabled(false);
    }

    CStreamHarness harness{std::make_unique<CEchoFilter>(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), kFrames};
    CDXPlug& plug = harness.GetPlug();
    Vireo::DataModel::IParam& offset = (*plug.GetCore().GetConnections().GetInputParams())[2];
    const Vireo::Audio::Plugin::IConstParams& outputs = *plug.GetCore().GetConnections().GetOutputParams();
    const std::vector<float> block = std::vector<float>(2 * kFrames, 0.5f);
};

TEST_F(LockingAfterAStop, ABlockDeliveredAcrossAStopLeavesTheOutputsToTheValuesSetAfterIt)
{
    const std::thread::id testThread = std::this_thread::get_id();
    ASSERT_EQ(plug.Stop(), S_OK);
    for (int n = 1; n <= 30; ++n) {
        const float value = 0.03f * n;
        ASSERT_EQ(plug.Run(0), S_OK);
        CPublicationGate gate;
        const Vireo::Core::CConnection held = outputs[0].GetValueChangedEventProvider().Connect([&] {
            if (std::this_thread::get_id() != testThread)
                gate.Hold();
        });
        harness.HoldDeliveries();
        auto streaming = std::async(std::launch::async, [&] {
            const HRESULT result = harness.Push(block.data(), kFrames);
            gate.End();
            return result;
        });
        if (!harness.WaitForAHeldDelivery(5s)) {
            harness.ReleaseDeliveries();
            gate.Release();
            FAIL() << "no block reached the renderer";
        }
        EXPECT_EQ(plug.Stop(), S_OK);
        harness.ReleaseDeliveries();
        // A publication of the block after the stop would be held here, with the block's outputs already read, while
        // the idle filter publishes the value set.
        const bool publishedAfterTheStop = gate.WaitHeldOrEnded();
        offset.SetValue(value);
        gate.Release();
        streaming.get();
        ASSERT_FALSE(publishedAfterTheStop) << "the streaming thread wrote the outputs after stop " << n;
        EXPECT_EQ(outputs[1].GetValue(), value) << "the echo of the value set after stop " << n;
    }
}

TEST_F(LockingAfterAStop, TheStopGivesTheFilterTheValuesSetWhileItStreamedAndPublishesItsOutputsOnce)
{
    DWORD echo = static_cast<DWORD>(plug.GetCore().GetConnections().GetInputParams()->GetCount() + 1);
    for (int n = 1; n <= 3; ++n) {
        const float value = 0.1f * n;
        ASSERT_EQ(plug.Run(0), S_OK);
        ASSERT_EQ(harness.Push(block.data(), kFrames), S_OK);
        // Set after the last block, while the filter still streams: no block reads it.
        offset.SetValue(value);
        ASSERT_NE(outputs[1].GetValue(), value) << "stop " << n;
        // And an output written back from an old reading, as the property page's timer does.
        float stale = -1;
        ASSERT_EQ(plug.GetMediaParams()->ParamsChanged(&echo, 1, &stale), S_OK);
        ASSERT_EQ(plug.Stop(), S_OK);
        EXPECT_EQ(outputs[1].GetValue(), value) << "the stopped filter's echo, stop " << n;
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
