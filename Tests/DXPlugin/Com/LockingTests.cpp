#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/Filters/MeterTestFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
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
    DirectShow::CCritSec& filterLock = plug;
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

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
