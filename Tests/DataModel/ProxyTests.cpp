#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/CoreUtilities/CallbackHelper.h"
#include "Vireo/DataModel/Proxies/MTProxy.h"
#include "Vireo/DataModel/Proxies/TimerProxy.h"
#include "Vireo/System/MessageLoop.h"

namespace Vireo::Testing {

namespace {

/// The test's thread is the proxy's; the source lives on a real second one.
class MTProxy : public testing::Test {
protected:
    // Writes on the source's thread and waits for it, so afterwards the updates are already in
    // mQueue, where they stay until a test runs them.
    void SetSource(std::initializer_list<float> iValues)
    {
        mSourceThread.Call([&] {
            for (float value : iValues)
                mSource.SetValue(value);
        });
    }

    CCaptureParam mSource = MakeParam(0, 10);
    CManualInvoker mQueue;
    // Declared last, so the thread object is destroyed before the queue and the source that its
    // work refers to.
    System::CMessageLoopThread mSourceThread;
};

class CCurveFactory : public ICaptureCurveFactory, public Core::CCapture {
public:
    const IConstCurveInfo& GetCurveInfo() const override { return mCurve.GetInfo(); }
    // Hands out a copy that the caller owns, so a later SetCurve cannot pull it away.
    std::unique_ptr<Math::IFunction> CreateCurve() const override { return mCurve.GetValue().Clone(); }
    Core::IEventProvider& GetCurveChangedEventProvider() const override
    {
        return mCurve.GetValueChangedEventProvider();
    }
    void SetCurve(const Math::IFunction& iCurve) override { mCurve.SetValue(iCurve); }

private:
    CCaptureCurve mCurve;
};

}  // namespace

TEST_F(MTProxy, TakesOverOnlyTheLatestValue)
{
    TConstMTProxyOf<IConstParam> proxy(mSource, mQueue, mSourceThread);
    CEventLog log(proxy);
    SetSource({1, 2, 3});
    EXPECT_EQ(proxy.GetValue(), 0);
    // Three changes share one queued update, which reads the source when it runs and therefore
    // finds 3.
    EXPECT_EQ(mQueue.RunQueued(), 1);
    EXPECT_EQ(proxy.GetValue(), 3);
    EXPECT_EQ(log.Take(), "v");

    SetSource({4, 3});
    mQueue.RunQueued();
    // The source went to 4 and back before the update ran, so the proxy sees no difference and
    // raises no event.
    EXPECT_EQ(proxy.GetValue(), 3);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(MTProxy, AQueuedUpdateOfADeadProxyDoesNothing)
{
    auto proxy = std::make_unique<TMTProxyOf<IParam>>(mSource, mQueue, mSourceThread);
    CEventLog log(*proxy);
    mSourceThread.Call([&] { mSource.BeginCapture(); });
    SetSource({1});
    proxy.reset();
    SetSource({2});
    // Two commands outlive the proxy in the queue; they must run without touching it.
    EXPECT_EQ(mQueue.RunQueued(), 2);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(MTProxy, WritesShowAtOnceAndAreCorrectedByTheSource)
{
    TMTProxyOf<IParam> proxy(mSource, mQueue, mSourceThread);
    CEventLog log(proxy);
    bool onSourceThread = false;
    const auto check =
        mSource.GetChangeEventProvider().Connect([&] { onSourceThread = mSourceThread.IsCurrentThread(); });

    proxy.BeginCapture();
    proxy.SetValue(4);
    // Writing the same value again raises no event, and neither does the echo of the first write
    // that comes back through the queue.
    proxy.SetValue(4);
    mQueue.RunQueued();
    EXPECT_TRUE(onSourceThread);
    EXPECT_TRUE(mSource.IsCaptured());
    EXPECT_EQ(log.Take(), "(v");

    proxy.SetValue(99);
    // The proxy shows 99 until the queue runs, though the source has cut it to its maximum of 10.
    // The correction then arrives as an event of its own, after the end of the capture.
    EXPECT_EQ(proxy.GetValue(), 99);
    proxy.EndCapture();
    mQueue.RunQueued();
    EXPECT_EQ(proxy.GetValue(), 10);
    EXPECT_FALSE(mSource.IsCaptured());
    EXPECT_EQ(log.Take(), "v)v");
}

TEST_F(MTProxy, FollowsTheCaptureOfItsSource)
{
    mSource.BeginCapture();
    TConstMTProxyOf<IConstParam> proxy(mSource, mQueue, mSourceThread);
    CEventLog log(proxy);
    EXPECT_TRUE(proxy.IsCaptured());
    // An end and a new begin before the queue runs leave the proxy captured as before, so it
    // reports neither.
    mSourceThread.Call([&] {
        mSource.EndCapture();
        mSource.BeginCapture();
    });
    mQueue.RunQueued();
    EXPECT_EQ(log.Take(), "");
    mSourceThread.Call([&] { mSource.EndCapture(); });
    mQueue.RunQueued();
    EXPECT_EQ(log.Take(), ")");
}

TEST_F(MTProxy, TextsAndCurvesCanBeSetFromTheProxysOwnValue)
{
    CCaptureString string("a text that is too long to be stored in place");
    TMTProxyOf<IString> stringProxy(string, mQueue, mSourceThread);
    // The argument points into the proxy's own text, which this call replaces. The text is long
    // enough to live on the heap, so releasing the old one too early would leave the pointer
    // dangling.
    stringProxy.SetValue(stringProxy.GetValue() + 2);
    EXPECT_STREQ(string.GetValue(), "text that is too long to be stored in place");

    CCaptureCurve curve;
    TMTProxyOf<ICurve> curveProxy(curve, mQueue, mSourceThread);
    CEventLog log(curveProxy);
    curveProxy.SetValue(Math::CConstantFunction(2));
    curveProxy.SetValue(curveProxy.GetValue());
    EXPECT_EQ(curve.GetValue().Evaluate(0), 2);
    // Unlike a parameter's, a curve's write is announced only when the queue runs, and both writes
    // together give one event.
    EXPECT_EQ(log.Take(), "");
    mQueue.RunQueued();
    EXPECT_EQ(log.Take(), "v");
}

TEST_F(MTProxy, SettlesOnASourceThatFlipsBackWhileUpdatesRun)
{
    TConstMTProxyOf<IConstParam> proxy(mSource, mQueue, mSourceThread);
    for (int round = 0; round < 100; ++round) {
        std::atomic<bool> done = false;
        // Every round ends at 0 and released. The source changes while updates are running, so an
        // update lost in between would leave the proxy at 1 or captured.
        mSourceThread.Post([&] {
            for (int flip = 0; flip < 20; ++flip) {
                mSource.BeginCapture();
                mSource.SetValue(1);
                mSource.SetValue(0);
                mSource.EndCapture();
            }
            done = true;
        });
        while (!done)
            mQueue.RunQueued();
        // Takes what was posted after the last run in the loop but before done was seen.
        mQueue.RunQueued();
        ASSERT_EQ(proxy.GetValue(), 0);
        ASSERT_FALSE(proxy.IsCaptured());
    }
}

TEST_F(MTProxy, SurvivesThreadsThatRefuseWork)
{
    struct SRefusingInvoker : CManualInvoker {
        bool Invoke(Core::ICommand&) override { return false; }
        bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) override
        {
            // The first post is refused and dropped, and later ones are queued as usual.
            return ++posts > 1 && CManualInvoker::InvokeAsync(std::move(iCommand));
        }
        int posts = 0;
    } invoker;

    mSource.SetValue(5);
    TConstMTProxyOf<IConstParam> proxy(mSource, invoker, invoker);
    EXPECT_EQ(proxy.GetValue(), 5);
    mSource.SetValue(6);
    // The update for 6 was refused. If the proxy still counted it as pending, it would not post
    // again for 7 and would stay at 5.
    mSource.SetValue(7);
    invoker.RunQueued();
    EXPECT_EQ(proxy.GetValue(), 7);
}

TEST(TimerProxy, ReportsABurstOnceWithTheValueInsideTheGesture)
{
    CManualTimers timers;
    CCaptureParam source = MakeParam(0, 10);
    CConstCaptureParamTimerProxy proxy(source, timers);
    CEventLog log(proxy);

    source.BeginCapture();
    for (float value = 1; value <= 10; ++value)
        source.SetValue(value);
    timers.Advance(49);
    EXPECT_EQ(log.Take(), "");
    timers.Advance(200);
    // Ten changes and several ticks give one report, with the begin before the value.
    EXPECT_EQ(log.Take(), "(v");

    source.SetValue(3);
    source.EndCapture();
    timers.Advance(50);
    // At the end of a gesture the order turns round, so that the last value still falls inside it.
    EXPECT_EQ(log.Take(), "v)");

    source.BeginCapture();
    source.SetValue(4);
    source.SetValue(3);
    source.EndCapture();
    timers.Advance(50);
    // A gesture that begins and ends between two ticks goes unseen, but the value is reported
    // although it is back at 3.
    EXPECT_EQ(log.Take(), "v");
}

TEST(TimerProxy, CatchesUpAfterAPauseAndOwnsOneTimer)
{
    CManualTimers timers;
    CCaptureParam source = MakeParam();
    {
        CConstCaptureParamTimerProxy proxy(source, timers);
        CEventLog log(proxy);
        proxy.SetRefreshTime(200);
        // The new period replaces the old timer rather than adding a second one.
        EXPECT_EQ(timers.GetPeriods(), std::vector{200});
        proxy.SetPaused(true);
        source.SetValue(1);
        timers.Advance(400);
        EXPECT_EQ(log.Take(), "");
        proxy.SetPaused(false);
        timers.Advance(200);
        EXPECT_EQ(log.Take(), "v");
    }
    EXPECT_TRUE(timers.GetPeriods().empty());
}

TEST(TimerProxy, APublishedEventReachesACallerOnlyWhileItsHelperLives)
{
    CManualTimers timers;
    CCaptureParam source = MakeParam();
    CConstCaptureParamTimerProxy proxy(source, timers);
    int calls = 0;
    Core::CCommand command([&] { ++calls; });
    auto helper = std::make_unique<CoreUtilities::CCallbackHelper>(proxy.GetValueChangedEventProvider(), command);
    source.SetValue(1);
    timers.Advance(50);
    helper.reset();
    source.SetValue(0);
    timers.Advance(50);
    // The change made after the helper was destroyed is not counted.
    EXPECT_EQ(calls, 1);
}

TEST(TimerProxy, WritesAreAnnouncedAtOnceAndNotAgain)
{
    CManualTimers timers;
    CCaptureParam source = MakeParam();
    CCaptureParamTimerProxy proxy(source, timers);
    CEventLog log(proxy);
    proxy.BeginCapture();
    proxy.SetValue(1);
    proxy.SetValue(1);
    timers.Advance(50);
    EXPECT_TRUE(source.IsCaptured());
    proxy.EndCapture();
    EXPECT_EQ(log.Take(), "(v)");

    source.SetValue(0);
    // The source already holds 0, but the proxy last announced 1, so the write raises the event
    // and the next tick has nothing left to report.
    proxy.SetValue(0);
    EXPECT_EQ(log.Take(), "v");
    timers.Advance(50);
    EXPECT_EQ(log.Take(), "");
}

TEST(TimerProxy, RenewsItsCurveAtTicksAndAtWrites)
{
    CManualTimers timers;
    CCurveFactory factory;
    CCaptureCurveTimerProxy proxy(factory, timers);
    CEventLog log(proxy);

    factory.BeginCapture();
    factory.SetCurve(Math::CConstantFunction(2));
    // Until the first tick the proxy holds the identity curve it took when it was built.
    EXPECT_EQ(proxy.GetValue().Evaluate(5), 5);
    timers.Advance(50);
    EXPECT_EQ(proxy.GetValue().Evaluate(5), 2);
    EXPECT_EQ(log.Take(), "(v");

    proxy.SetValue(Math::CConstantFunction(3));
    // The argument is the proxy's own curve, which has to survive being replaced. Even this write
    // is announced, hence the two v below.
    proxy.SetValue(proxy.GetValue());
    proxy.EndCapture();
    timers.Advance(50);
    EXPECT_EQ(factory.CreateCurve()->Evaluate(5), 3);
    EXPECT_EQ(log.Take(), "vv)");
}

}  // namespace Vireo::Testing
