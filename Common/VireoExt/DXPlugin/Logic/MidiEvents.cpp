#include "VireoExt/DXPlugin/Logic/MidiEvents.h"

#include <cstring>

namespace VireoExt::DXPlugin {

bool ReadHostControlChange(const std::uint8_t* iRecord, SPendingMIDIEvent& oEvent)
{
    using F = SHostEventFields;
    std::int32_t kind;
    std::memcpy(&kind, iRecord + F::kKind, 4);
    if (kind != F::kKindControlChange)
        return false;
    std::memcpy(&oEvent.hostTime, iRecord + F::kTime, 4);
    oEvent.status = static_cast<std::uint8_t>(0xB0 | (iRecord[F::kChannel] & 0x0F));
    oEvent.data1 = iRecord[F::kController];
    oEvent.data2 = iRecord[F::kValue];
    oEvent.unused = 0;
    return true;
}

void WriteHostControlChange(std::int32_t iHostTime, int iChannel, int iController, int iValue, std::uint8_t* oRecord)
{
    using F = SHostEventFields;
    std::memset(oRecord, 0, F::kSize);
    std::memcpy(oRecord + F::kTime, &iHostTime, 4);
    oRecord[F::kChannel] = static_cast<std::uint8_t>(iChannel & 0x0F);
    std::memcpy(oRecord + F::kKind, &F::kKindControlChange, 4);
    oRecord[F::kController] = static_cast<std::uint8_t>(iController & 0x7F);
    oRecord[F::kValue] = static_cast<std::uint8_t>(iValue & 0x7F);
}

void CPendingMIDIEvents::TakeDue(std::int64_t iBlockStart, int iFrames,
                                 const std::function<std::int64_t(std::int32_t)>& iToSample,
                                 std::vector<SPendingMIDIEvent>& oDue)
{
    const std::int64_t end = iBlockStart + iFrames;
    while (!mEvents.empty()) {
        const SPendingMIDIEvent event = mEvents.front();
        const std::int64_t sample = iToSample(event.hostTime);
        if (sample >= end)
            return;
        mEvents.pop_front();
        if (sample >= iBlockStart)
            oDue.push_back(event);
    }
}

}  // namespace VireoExt::DXPlugin
