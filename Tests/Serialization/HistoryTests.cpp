/*
 * Saves, undoes and redoes the states of a single integer and checks the value, what is possible
 * next and which events were raised. The fixture is itself the serializable object that the
 * history manager writes and reads, so an undo shows up directly in mValue. Tests change mValue,
 * call the manager and look at the result.
 */
#include "Tests/Support/EventCounter.h"
#include "Vireo/Serialization/HistoryManager.h"

#include <gtest/gtest.h>

using namespace Vireo;
using namespace Vireo::Serialization;

namespace {

class History : public testing::Test, public ISerializable {
protected:
    bool Serialize(IWriteDataStream& ioStream) const override { return ioStream.WriteInt("value", mValue); }
    bool DeSerialize(IReadDataStream& ioStream) override
    {
        // Lets a test act in the middle of an undo or redo, before the value is replaced.
        mBeforeRead();
        return ioStream.ReadInt("value", mValue);
    }

    void Save(int iValue)
    {
        mValue = iValue;
        mHistory.SaveState();
    }

    /// The value, "u" and "r" for what is possible, and "U" and "R" for each event since the last call.
    std::string Look()
    {
        return std::to_string(mValue) + (mHistory.CanUndo() ? "u" : "") + (mHistory.CanRedo() ? "r" : "") +
               std::string(mUndoEvents.Take(), 'U') + std::string(mRedoEvents.Take(), 'R');
    }

    int mValue = 0;
    std::function<void()> mBeforeRead = [] {};
    // The order of the members matters: the counters below are built from this manager's event
    // providers, and members are destroyed in reverse order.
    CIncrementalHistoryManager mHistory{this};
    Testing::CEventCounter mUndoEvents{mHistory.GetUndoStateEventProvider()};
    Testing::CEventCounter mRedoEvents{mHistory.GetRedoStateEventProvider()};
};

TEST_F(History, MovesBetweenStatesAndAnnouncesOnlyTransitions)
{
    // A digit saves that value; < undoes, > redoes and c clears.
    const std::pair<char, const char*> steps[] = {
        {'<', "0"},    {'>', "0"},   {'1', "1"},    {'1', "1"},   {'2', "2uU"},  {'3', "3u"},
        {'<', "2urR"}, {'2', "2ur"}, {'<', "1rU"},  {'<', "1r"},  {'>', "2urU"}, {'>', "3uR"},
        {'<', "2urR"}, {'4', "4uR"}, {'<', "2urR"}, {'c', "2UR"}, {'c', "2"},
    };
    // Saving an unchanged value adds no step: the second 1 leaves nothing to undo, and the 2 saved
    // after an undo keeps the redo. The 4 differs, so it drops the redo and raises its event.
    for (const auto& [action, expected] : steps) {
        if (action == '<')
            mHistory.Undo();
        else if (action == '>')
            mHistory.Redo();
        else if (action == 'c')
            mHistory.Clear();
        else
            Save(action - '0');
        EXPECT_EQ(Look(), expected) << action;
    }
}

TEST_F(History, DropsTheOldestStateBeyondItsMaximum)
{
    mHistory.SetMaxCount(128);
    for (int value = 1; value <= 129; ++value)
        Save(value);
    int undos = 0;
    for (; mHistory.CanUndo(); ++undos)
        mHistory.Undo();
    // Of 129 states the first is dropped, leaving the values 2 to 129, between which there are 127
    // steps.
    EXPECT_EQ(undos, 127);
    EXPECT_EQ(mValue, 2);
    // The oldest state must no longer compare itself with the one that went.
    mHistory.RestoreState();

    mHistory.Clear();
    mHistory.SetMaxCount(0);
    Save(1);
    Save(2);
    EXPECT_FALSE(mHistory.CanUndo() || mHistory.CanRedo());
}

TEST_F(History, RestoreStateRewritesTheCurrentStep)
{
    mValue = 1;
    // Nothing has been saved yet, so this makes 1 the first state, the one the undo below returns
    // to.
    mHistory.RestoreState();
    Save(2);
    // Discards the events of the save, so that the next call reports those of RestoreState alone.
    Look();
    mValue = 5;
    mHistory.RestoreState();
    EXPECT_EQ(Look(), "5u");
    mHistory.Undo();
    EXPECT_EQ(mValue, 1);
    mHistory.Redo();
    EXPECT_EQ(mValue, 5);
}

TEST_F(History, SurvivesBeingClearedDuringAnUndo)
{
    Save(1);
    Save(2);
    // The state being read belongs to the history that is cleared here, yet the undo still has to
    // deliver its value.
    mBeforeRead = [this] { mHistory.Clear(); };
    mHistory.Undo();
    EXPECT_EQ(mValue, 1);
}

}  // namespace
