#pragma once

#include <functional>
#include <memory>

namespace Vireo::Core {

/// Tells whether an object still exists. It may outlive the object and be copied freely.
class CLifetimeWatch {
public:
    /// Watches nothing, which is never alive.
    CLifetimeWatch() = default;

    /// For the object's own thread, after a call that may have destroyed it.
    bool IsAlive() const;
    /// Any thread: the object cannot finish dying on another thread while iWork runs. False if it did not run.
    bool RunIfAlive(const std::function<void()>& iWork) const;

private:
    friend class CLifetime;
    struct SState;

    std::shared_ptr<SState> mState;
};

/// The liveness token of an object that posts commands, or calls out to code that may destroy it.
/// Make it the last member, or call End first in the destructor. A copy is a new, separate life.
class CLifetime {
public:
    CLifetime();
    CLifetime(const CLifetime&) : CLifetime() {}
    CLifetime& operator=(const CLifetime&) { return *this; }
    ~CLifetime() { End(); }

    CLifetimeWatch Watch() const { return mWatch; }
    /// Wraps work so that it does nothing once this life has ended.
    std::function<void()> Guard(std::function<void()> iWork) const;
    /// Waits for guarded work that another thread is running.
    void End();

private:
    CLifetimeWatch mWatch;
};

}  // namespace Vireo::Core
