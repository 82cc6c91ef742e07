#pragma once

#include "Vireo/Audio/Plugin/Core/MTCaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// A parameter that the audio thread reads and writes while other threads set it and connect to it: its value is
/// atomic and its events are locked. A write is clamped to the descriptor's range and announced when it changes.
///
/// Every function: Any thread; takes no lock but the change event's own, while SetValue notifies.
class CMTCaptureParam : public virtual DataModel::IParam, public CMTCaptureEvents {
public:
    /// Takes a copy of the descriptor, and starts at its default.
    explicit CMTCaptureParam(const DataModel::Objects::IConstParamInfo& iInfo);

    float GetValue() const override { return mValue; }
    void SetValue(float iValue) override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return mInfo; }

private:
    const DataModel::Objects::CParamInfo mInfo;
    std::atomic<float> mValue;
};

}  // namespace Vireo::Audio::Plugin
