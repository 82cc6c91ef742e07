/*
 * Tests the enabled state and the execution of actions, both plain ones and wrappers that forward
 * to an owner's methods. SOwner and the undo history play the owner, a counter listens for changes
 * of the enabled state, and a CManualInvoker holds asynchronous calls back until RunQueued.
 */
#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Objects/ActionWrapper.h"
#include "Vireo/Serialization/HistoryManager.h"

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
    // An action without a function can still be executed, and does nothing.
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
        // Take counts from the previous Take. Without the owner's event, the wrapper cannot hear
        // of a change made directly on the owner.
        EXPECT_EQ(changes.Take(), ownerHasEvent ? 1 : 0);
        // Without the event, the last state that the wrapper itself set was also disabled; it must
        // still pass this call on rather than skip it as no change.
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

        // The owner is disabled by now, yet execution goes ahead once the queue runs.
        action.Execute();
        EXPECT_EQ(owner.runs, 0);
        thread.RunQueued();
        EXPECT_EQ(owner.runs, 1);
        // Still queued when the wrapper leaves its scope, so the later RunQueued must not reach
        // the owner.
        action.Execute();
    }
    thread.RunQueued();
    EXPECT_EQ(owner.runs, 1);
}

TEST(Action, AnUndoActionFollowsItsHistory)
{
    using Serialization::IHistoryManager;
    struct SDocument : Serialization::ISerializable {
        bool Serialize(Serialization::IWriteDataStream& ioStream) const override
        {
            return ioStream.WriteInt("value", value);
        }
        bool DeSerialize(Serialization::IReadDataStream& ioStream) override { return ioStream.ReadInt("value", value); }
        int value = 0;
    } document;
    Serialization::CIncrementalHistoryManager history(&document);
    CManualInvoker thread;
    TConstAsyncActionWrapper<IHistoryManager> undo(thread, history, &IHistoryManager::Undo, &IHistoryManager::CanUndo,
                                                   &IHistoryManager::GetUndoStateEventProvider);
    CEventCounter changes(undo.GetEnabledChangedEventProvider());

    // The first state has nothing before it to go back to; the second makes the undo possible.
    history.SaveState();
    EXPECT_FALSE(undo.IsEnabled());
    document.value = 1;
    history.SaveState();
    EXPECT_TRUE(undo.IsEnabled());
    undo.Execute();
    EXPECT_EQ(document.value, 1);
    thread.RunQueued();
    EXPECT_EQ(document.value, 0);
    EXPECT_FALSE(undo.IsEnabled());
    // One change when the second save enabled the undo, one when the undo left nothing more to go
    // back to.
    EXPECT_EQ(changes.GetCount(), 2);
}

}  // namespace Vireo::Testing
