#pragma once

#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"
#include "VireoExt/DXPlugin/Logic/MidiEvents.h"

#include <cstring>
#include <vector>

namespace VireoExt::DXPlugin {

/// The control changes due in one block, as a queue that the plug-in hands to its own MIDI input. It lives on the
/// stack of the call that fills it and counts no references; its records are those of the vector it is given, which
/// the caller keeps so that a block allocates nothing once the vector has grown.
///
/// Every function: streaming thread; filter lock held.
class CMfxDataQueue final : public IMfxDataQueue {
public:
    explicit CMfxDataQueue(std::vector<SPendingMIDIEvent>& ioEvents) : mEvents(ioEvents) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_FAIL; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
    ULONG STDMETHODCALLTYPE Release() override { return 0; }
    /// Appends one record of the pending events' layout.
    HRESULT STDMETHODCALLTYPE Add(const void* iRecord) override
    {
        if (!iRecord)
            return E_POINTER;
        SPendingMIDIEvent& event = mEvents.emplace_back();
        std::memcpy(&event, iRecord, sizeof event);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCount(int* oCount) override
    {
        if (!oCount)
            return E_POINTER;
        *oCount = static_cast<int>(mEvents.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAt(int iIndex, void* oRecord) override
    {
        if (iIndex < 0 || iIndex >= static_cast<int>(mEvents.size()))
            return E_FAIL;
        if (!oRecord)
            return E_POINTER;
        std::memcpy(oRecord, &mEvents[iIndex], sizeof(SPendingMIDIEvent));
        return S_OK;
    }

private:
    std::vector<SPendingMIDIEvent>& mEvents;
};

}  // namespace VireoExt::DXPlugin
