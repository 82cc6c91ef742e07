#include "Vireo/Serialization/HistoryManager.h"

#include "Vireo/Serialization/IncrementalMemDataObject.h"

namespace Vireo::Serialization {

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo())
        return;
    const bool couldUndo = CanUndo();
    MoveTo(mCurrent + 1);
    if (!CanRedo())
        mRedoState.Notify();
    if (!couldUndo)
        mUndoState.Notify();
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo())
        return;
    const bool couldRedo = CanRedo();
    MoveTo(mCurrent - 1);
    if (!CanUndo())
        mUndoState.Notify();
    if (!couldRedo)
        mRedoState.Notify();
}

void CIncrementalHistoryManager::SaveState()
{
    if (!mTarget)
        return;
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();

    auto snapshot = std::make_shared<CIncrementalMemDataObject>(mCurrent < 0 ? nullptr : mSnapshots[mCurrent].get());
    mTarget->Serialize(*snapshot);
    if (snapshot->IsUnchanged())
        return;

    mSnapshots.resize(mCurrent + 1);
    mSnapshots.push_back(std::move(snapshot));
    ++mCurrent;
    if (mMaxCount != kUnlimited && GetCount() > mMaxCount)
        DropOldest();

    if (!couldUndo && CanUndo())
        mUndoState.Notify();
    if (couldRedo)
        mRedoState.Notify();
}

void CIncrementalHistoryManager::RestoreState()
{
    if (mSnapshots.empty()) {
        SaveState();
        return;
    }
    CIncrementalMemDataObject& snapshot = *mSnapshots[mCurrent];
    snapshot.Clear();
    snapshot.ResetUnchanged();
    mTarget->Serialize(snapshot);
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();
    mSnapshots.clear();
    mCurrent = -1;
    if (couldRedo)
        mRedoState.Notify();
    if (couldUndo)
        mUndoState.Notify();
}

void CIncrementalHistoryManager::MoveTo(int iIndex)
{
    mCurrent = iIndex;
    // The target's listeners may save or clear the history while it reads.
    const auto snapshot = mSnapshots[mCurrent];
    mTarget->DeSerialize(*snapshot);
}

void CIncrementalHistoryManager::DropOldest()
{
    mSnapshots.erase(mSnapshots.begin());
    --mCurrent;
    if (!mSnapshots.empty())
        mSnapshots.front()->DetachBase();
}

}  // namespace Vireo::Serialization
