#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/System/MTEventProvider.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// A parameter that the audio thread reads and writes while other threads set it and connect to it: its value is
/// atomic and its events are locked. A write is clamped to the descriptor's range and announced when it changes.
class CMTCaptureParam : public virtual DataModel::IParam {
public:
    /// Takes a copy of the descriptor, and starts at its default.
    explicit CMTCaptureParam(const DataModel::Objects::IConstParamInfo& iInfo);

    float GetValue() const override { return mValue; }
    void SetValue(float iValue) override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return mInfo; }

    Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }
    void BeginCapture() override;
    void EndCapture() override;

private:
    const DataModel::Objects::CParamInfo mInfo;
    std::atomic<float> mValue;
    std::atomic<bool> mCaptured = false;
    mutable System::CMTEventProvider mValueChanged;
    mutable System::CMTEventProvider mBeginCapture;
    mutable System::CMTEventProvider mEndCapture;
};

}  // namespace Vireo::Audio::Plugin
