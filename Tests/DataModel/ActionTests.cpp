#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Objects/ActionWrapper.h"

namespace Vireo::Testing {

namespace {

struct SOwner : Core::CEnable {
    void Run() { ++runs; }
    int runs = 0;
};

}  // namespace

TEST(Action, RunsOnlyWhileEnabled)
{
    int runs = 0;
    CAction action("Count", [&] { ++runs; });
    action.SetEnabled(false);
    action.Execute();
    EXPECT_EQ(runs, 0);
    action.SetEnabled(true);
    action.Execute();
    CAction().Execute();
    EXPECT_EQ(runs, 1);
}

TEST(Action, AWrapperAnnouncesEachChangeOnceAndRunsEvenWhenDisabled)
{
    for (bool ownerHasEvent : {true, false}) {
        SOwner owner;
        TActionWrapper<SOwner> action(owner, &SOwner::Run, &SOwner::IsEnabled, &SOwner::SetEnabled,
                                      ownerHasEvent ? &SOwner::GetEnabledChangedEventProvider : nullptr);
        CEventCounter changes(action.GetEnabledChangedEventProvider());
        action.SetEnabled(false);
        action.SetEnabled(false);
        action.Execute();
        EXPECT_FALSE(owner.IsEnabled());
        EXPECT_EQ(changes.Take(), 1);
        EXPECT_EQ(owner.runs, 1);

        owner.SetEnabled(true);
        EXPECT_EQ(changes.Take(), ownerHasEvent ? 1 : 0);
        action.SetEnabled(false);
        EXPECT_FALSE(owner.IsEnabled());
    }
}

TEST(Action, AnAsyncWrapperRunsLaterUnlessItHasDied)
{
    CManualInvoker thread;
    SOwner owner;
    {
        TConstAsyncActionWrapper<SOwner> action(thread, owner, &SOwner::Run, &SOwner::IsEnabled,
                                                &SOwner::GetEnabledChangedEventProvider);
        CEventCounter changes(action.GetEnabledChangedEventProvider());
        owner.SetEnabled(false);
        EXPECT_FALSE(action.IsEnabled());
        EXPECT_EQ(changes.GetCount(), 1);

        action.Execute();
        EXPECT_EQ(owner.runs, 0);
        thread.RunQueued();
        EXPECT_EQ(owner.runs, 1);
        action.Execute();
    }
    thread.RunQueued();
    EXPECT_EQ(owner.runs, 1);
}

}  // namespace Vireo::Testing
