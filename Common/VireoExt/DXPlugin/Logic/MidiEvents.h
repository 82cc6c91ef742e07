#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace VireoExt::DXPlugin {

/// A control change waiting for its block, laid out as the plug-in's own queue hands it on (8 bytes).
struct SPendingMIDIEvent {
    std::int32_t hostTime;
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;
    std::uint8_t unused;
};
static_assert(sizeof(SPendingMIDIEvent) == 8);

/// The fields of a host event record that the plug-in reads and writes, by byte position.
struct SHostEventFields {
    static constexpr int kTime = 0;
    static constexpr int kChannel = 5;
    static constexpr int kKind = 6;
    static constexpr int kController = 10;
    static constexpr int kValue = 11;
    /// Bytes zeroed in an outgoing record.
    static constexpr int kSize = 17;
    static constexpr std::int32_t kKindControlChange = 2;
};

/// The control change of a host event record, or nothing for any other kind of event. Any thread; takes no lock.
bool ReadHostControlChange(const std::uint8_t* iRecord, SPendingMIDIEvent& oEvent);
/// A zeroed record of a control change at a host time; the channel is 0-15. Any thread; takes no lock.
void WriteHostControlChange(std::int32_t iHostTime, int iChannel, int iController, int iValue, std::uint8_t* oRecord);

/// Control changes received from the host, in arrival order, until their block comes. Every function: Any thread;
/// filter lock held.
class CPendingMIDIEvents {
public:
    void Add(const SPendingMIDIEvent& iEvent) { mEvents.push_back(iEvent); }
    int GetCount() const { return static_cast<int>(mEvents.size()); }
    /// Moves the events due in [iBlockStart, iBlockStart + iFrames) into oDue, drops those before it and leaves the
    /// rest queued; the queue is taken as ordered by time. iToSample gives an event's sample position.
    void TakeDue(std::int64_t iBlockStart, int iFrames, const std::function<std::int64_t(std::int32_t)>& iToSample,
                 std::vector<SPendingMIDIEvent>& oDue);

private:
    std::deque<SPendingMIDIEvent> mEvents;
};

}  // namespace VireoExt::DXPlugin
