#pragma once

#include "Vireo/Core/Command.h"
#include "Vireo/System/Event.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Vireo::System {

/// Never 0 for a real thread.
using ThreadId = std::uintptr_t;
ThreadId GetCallingThreadId();

/// A thread at default priority. The destructor neither stops it nor waits: its owner does that first.
class CThread {
public:
    explicit CThread(std::function<void()> iRoutine);
    virtual ~CThread();

    /// Ignored while the previous run lasts. False when the system has no thread to give.
    bool Start();
    /// Do not call it: nothing in the system does, and threads end by returning from their routine. On Windows it
    /// ends the thread at once and whatever the thread holds stays held. The portable build cannot end a thread from
    /// outside without undefined behaviour, so there it does nothing and the thread runs on to its end.
    void Terminate();
    /// True when the thread has ended or never ran.
    bool Wait(int iMs = kWaitForever);

    /// 0 before the first start.
    ThreadId GetThreadId() const;
    bool IsCurrentThread() const { return GetThreadId() == GetCallingThreadId(); }

private:
    struct SNative;
    std::function<void()> mRoutine;
    const std::unique_ptr<SNative> mNative;
};

/// A thread that owns one command and executes it.
class CCommandThread : public CThread {
public:
    explicit CCommandThread(std::shared_ptr<Core::ICommand> iCommand)
        : CThread([command = std::move(iCommand)] { command->Execute(); })
    {}
};

}  // namespace Vireo::System
