/*
 * Tests the factories that hand out copies of a filter's curves under a lock and announce when a
 * curve has changed. RefreshOutputs joins the parts: it publishes the output values with the lock
 * held, passes on curves marked dirty and clears their flags. The captures of a single factory and
 * the assignment of the editor's connection pointers are checked on their own.
 */
#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/Audio/Plugin/Curves/CaptureCurveFactories.h"

#include "Tests/Support/EventCounter.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Vireo/Math/Constants.h"
#include "Vireo/System/CriticalSection.h"

#include <gtest/gtest.h>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Testing::CEventCounter;
using Testing::CMeterTestFilter;

namespace {

/// Counts how often it is taken, and whether it is held.
class CCountingLock : public Core::ILock {
public:
    // Only counts, with no exclusion, which is enough because the tests stay on one thread.
    void Lock() override
    {
        ++locks;
        ++depth;
    }
    void Unlock() override { --depth; }

    int locks = 0;
    int depth = 0;
};

TEST(CaptureCurveFactories, StartWithTheFilterCurvesAndHandOutCopies)
{
    CMeterTestFilter filter;
    filter.Initialize(44100, nullptr, true);
    CCountingLock lock;
    CConstMTCaptureCurveFactories factories(filter.GetConstOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
    ASSERT_EQ(factories.GetCount(), 1);
    // Building the factories does not take the lock, so whoever builds them has to make sure the
    // filter's curves are not changing meanwhile.
    EXPECT_EQ(lock.locks, 0);

    const auto& factory = factories[0];
    EXPECT_STREQ(factory.GetCurveInfo().GetName(), "Transfer");
    // The curve is copied with the lock taken once, and the caller then reads its copy without it.
    auto curve = factory.CreateCurve();
    EXPECT_EQ(lock.locks, 1);
    EXPECT_EQ(curve->Evaluate(0.5f), 1.f);

    // A copy stays valid after later changes.
    CEventCounter changed(factory.GetCurveChangedEventProvider());
    // A gain of 0.25 marks the curve dirty in the filter, but the factory keeps its old curve
    // until the refresh below.
    filter.SetInputParamsValues(Audio::DSP::CParamsValues(std::vector<float>{0.25f, 0}));
    int published = 0;
    RefreshOutputs(filter, &factories, lock, [&](const Audio::DSP::IConstParamsValues&) {
        ++published;
        EXPECT_EQ(lock.depth, 1);
    });
    EXPECT_EQ(published, 1);
    // Take is used twice, and the second result of 0 counts just what came after this call.
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_EQ(curve->Evaluate(0), 1.f);
    EXPECT_EQ(factory.CreateCurve()->Evaluate(0), 0.25f);
    // The cleared flag is what keeps the next refresh from announcing the same curve again.
    EXPECT_FALSE(filter.GetOutputCurvesDirtyFlags()[0].IsDirty());

    // An unchanged curve is not announced.
    RefreshOutputs(filter, &factories, lock, [](const Audio::DSP::IConstParamsValues&) {});
    EXPECT_EQ(changed.Take(), 0);
}

TEST(CaptureCurveFactories, AFilterWithoutCurvesGivesNone)
{
    const CoreUtilities::TCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> infos;
    const CoreUtilities::TCollection<Math::CConstantFunction, Math::IFunction> curves;
    EXPECT_EQ(CConstMTCaptureCurveFactories(infos, curves, nullptr).GetCount(), 0);
}

TEST(CaptureCurveFactory, CapturesDoNotNestAndWorkWithoutALock)
{
    DataModel::Objects::CCurveInfo info;
    CMTCaptureCurveFactory factory(info);
    CEventCounter begin(factory.GetBeginCaptureEventProvider());
    CEventCounter end(factory.GetEndCaptureEventProvider());
    // Ending a capture that was not begun does nothing, and the second begin does not count
    // either. One end is therefore enough to release it, and each event is raised once.
    factory.EndCapture();
    factory.BeginCapture();
    factory.BeginCapture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.EndCapture();
    EXPECT_EQ(begin.GetCount(), 1);
    EXPECT_EQ(end.GetCount(), 1);

    // Without a lock these calls have no effect, and SetCurve and CreateCurve work the same.
    factory.Lock();
    factory.Unlock();
    CEventCounter changed(factory.GetCurveChangedEventProvider());
    // The factory copies the function, which is a temporary here.
    factory.SetCurve(Math::CConstantFunction(3));
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(factory.CreateCurve()->Evaluate(1), 3.f);
}

TEST(GUIConnections, AssignCopiesEveryPointerOrClearsThem)
{
    CGUIConnections source;
    Serialization::CIncrementalHistoryManager history(nullptr);
    DataModel::CBool flag;
    source.historyManager = &history;
    source.useGlobalAutomation = &flag;
    CGUIConnections copy;
    // Assign copies pointers without taking ownership, so the objects have to outlive the
    // connections. A null source clears them.
    copy.Assign(&source);
    EXPECT_EQ(copy.GetHistoryManager(), &history);
    EXPECT_EQ(copy.GetUseGlobalAutomationSettings(), &flag);
    EXPECT_EQ(copy.GetModel(), nullptr);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.GetHistoryManager(), nullptr);
    EXPECT_EQ(copy.GetUseGlobalAutomationSettings(), nullptr);
}

}  // namespace
