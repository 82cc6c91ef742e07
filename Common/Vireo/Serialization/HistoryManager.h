#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/Serialization/Serializable.h"

#include <memory>
#include <vector>

namespace Vireo::Serialization {

class CIncrementalMemDataObject;

/// Undo and redo over the states of one object, for one thread at a time.
class IHistoryManager {
public:
    virtual ~IHistoryManager() = default;

    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    /// Adds the target's state as a step and drops the redo steps; does nothing when the state is the current one.
    virtual void SaveState() = 0;
    /// Overwrites the current step with the target's state, or saves the first. The target is not touched.
    virtual void RestoreState() = 0;
    virtual void Clear() = 0;

    /// Raised when the answer of CanRedo changes.
    virtual Core::IEventProvider& GetRedoStateEventProvider() const = 0;
    /// Raised when the answer of CanUndo changes.
    virtual Core::IEventProvider& GetUndoStateEventProvider() const = 0;
};

/// A history whose steps cost memory only for what changed.
class CIncrementalHistoryManager final : public IHistoryManager {
public:
    static constexpr int kUnlimited = -1;

    /// The target must outlive the history. Without one, nothing is ever recorded.
    explicit CIncrementalHistoryManager(ISerializable* ioTarget) : mTarget(ioTarget) {}
    CIncrementalHistoryManager(CIncrementalHistoryManager&&) = delete;
    ~CIncrementalHistoryManager() override;

    /// A save drops at most one old step, so a lower limit does not shrink the history.
    void SetMaxCount(int iCount) { mMaxCount = iCount; }

    bool CanRedo() const override { return mCurrent + 1 < GetCount(); }
    bool CanUndo() const override { return mCurrent > 0; }
    void Redo() override;
    void Undo() override;
    void SaveState() override;
    void RestoreState() override;
    void Clear() override;
    Core::IEventProvider& GetRedoStateEventProvider() const override { return mRedoState; }
    Core::IEventProvider& GetUndoStateEventProvider() const override { return mUndoState; }

private:
    int GetCount() const { return static_cast<int>(mSnapshots.size()); }
    void MoveTo(int iIndex);
    void DropOldest();

    ISerializable* mTarget;
    /// Oldest first; each is based on the one before it.
    std::vector<std::shared_ptr<CIncrementalMemDataObject>> mSnapshots;
    int mCurrent = -1;
    int mMaxCount = kUnlimited;
    mutable Core::CEventProvider mUndoState;
    mutable Core::CEventProvider mRedoState;
};

}  // namespace Vireo::Serialization
