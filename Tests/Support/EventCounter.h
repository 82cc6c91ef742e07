/*
 * Counts how often an event fires, from construction until the counter is destroyed.
 */
#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::Testing {

class CEventCounter {
public:
    explicit CEventCounter(Core::IEventProvider& ioEvent) : mConnection(ioEvent.Connect([this] { ++mCount; })) {}
    // The connected function holds this object's address, so the counter must stay where it is;
    // this also rules out copying.
    CEventCounter(CEventCounter&&) = delete;

    int GetCount() const { return mCount; }
    /// The count since the last Take.
    int Take() { return std::exchange(mCount, 0); }

private:
    int mCount = 0;
    // Declared after the count, so that it is destroyed before it.
    Core::CConnection mConnection;
};

}  // namespace Vireo::Testing
