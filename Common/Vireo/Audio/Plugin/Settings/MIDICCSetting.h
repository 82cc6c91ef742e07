#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/Core/Enable.h"
#include "Vireo/Math/ResponseCurves.h"
#include "Vireo/Serialization/Serializable.h"
#include "Vireo/System/MTEventProvider.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// How one parameter follows, or is sent as, a MIDI control change. The setters notify only on a change.
///
/// The host's thread reads a setting while the editor and the skin's timers connect to it, so its events are locked.
/// Every function: Any thread; takes no lock but an event's listener list: a setter's listeners run on its thread.
class IMIDICCSetting : public virtual Core::IEnable, public Serialization::ISerializable {
public:
    /// 1 to 16; 0 stands for any channel of the input.
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int iChannel) = 0;
    /// The controller, 0 to 127.
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int iNumber) = 0;
    /// Any code outside the known ones maps linearly.
    virtual Math::EParamValueCurve GetCurve() const = 0;
    virtual void SetCurve(int iCurve) = 0;
    /// The parameter's value at controller value 0.
    virtual float GetMin() const = 0;
    virtual void SetMin(float iMin) = 0;
    /// The parameter's value at controller value 127.
    virtual float GetMax() const = 0;
    virtual void SetMax(float iMax) = 0;
    /// Raised after any field has changed, the enabled flag included.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
};

/// Whether one output parameter is offered to the host's automation.
class IAutomationSetting : public virtual Core::IEnable, public Serialization::ISerializable {
public:
    /// Raised after the enabled-changed event.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
};

/// Starts disabled, on channel 0, controller 0, with the range 0 to 0 and the linear curve.
class CMIDICCSetting : public IMIDICCSetting {
public:
    static constexpr const char* kClassId = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

    CMIDICCSetting() = default;
    /// Takes every field, without the listeners.
    explicit CMIDICCSetting(const IMIDICCSetting& iSource) { Assign(iSource); }
    CMIDICCSetting(const CMIDICCSetting& iSource) : CMIDICCSetting(static_cast<const IMIDICCSetting&>(iSource)) {}
    CMIDICCSetting& operator=(const CMIDICCSetting&) = delete;

    const char* GetTypeId() const { return kClassId; }

    bool IsEnabled() const override { return mEnabled; }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }
    void SetEnabled(bool iEnabled) override;

    int GetChannel() const override { return mChannel; }
    void SetChannel(int iChannel) override { Set(mChannel, iChannel); }
    int GetNumber() const override { return mNumber; }
    void SetNumber(int iNumber) override { Set(mNumber, iNumber); }
    Math::EParamValueCurve GetCurve() const override { return static_cast<Math::EParamValueCurve>(mCurve.load()); }
    void SetCurve(int iCurve) override { Set(mCurve, iCurve); }
    float GetMin() const override { return mMin; }
    void SetMin(float iMin) override { Set(mMin, iMin); }
    float GetMax() const override { return mMax; }
    void SetMax(float iMax) override { Set(mMax, iMax); }
    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }

    /// Copies every field and tells nobody.
    void Assign(const IMIDICCSetting& iSource);

    /// False, and no curve item, for a curve without a stored name.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// An unknown curve reads as linear and makes the result false; the other fields are still taken.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    template <class T>
    void Set(std::atomic<T>& ioField, T iValue)
    {
        if (ioField.exchange(iValue) != iValue)
            mChanged.Notify();
    }

    // The host's thread reads what the editor's thread writes.
    std::atomic<int> mChannel = 0;
    std::atomic<int> mNumber = 0;
    std::atomic<bool> mEnabled = false;
    std::atomic<float> mMin = 0;
    std::atomic<float> mMax = 0;
    std::atomic<int> mCurve = Math::kCurveLinear;
    mutable System::CMTEventProvider mEnabledChanged;
    mutable System::CMTEventProvider mChanged;
};

/// Starts enabled.
class CAutomationSetting : public IAutomationSetting {
public:
    CAutomationSetting() = default;
    explicit CAutomationSetting(const IAutomationSetting& iSource) : mEnabled(iSource.IsEnabled()) {}
    CAutomationSetting(const CAutomationSetting& iSource)
        : CAutomationSetting(static_cast<const IAutomationSetting&>(iSource))
    {}
    CAutomationSetting& operator=(const CAutomationSetting&) = delete;

    bool IsEnabled() const override { return mEnabled; }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }
    void SetEnabled(bool iEnabled) override;
    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }

    /// Tells nobody.
    void Assign(const IAutomationSetting& iSource) { mEnabled = iSource.IsEnabled(); }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    std::atomic<bool> mEnabled = true;
    mutable System::CMTEventProvider mEnabledChanged;
    mutable System::CMTEventProvider mChanged;
};

using IConstMIDICCSettings = Containers::TIConstVector<IMIDICCSetting>;
using IMIDICCSettings = Containers::TIVector<IMIDICCSetting>;
using IConstAutomationSettings = Containers::TIConstVector<IAutomationSetting>;
using IAutomationSettings = Containers::TIVector<IAutomationSetting>;

/// Element by element, up to the shorter vector, through the setters of the destination. Any thread; takes what the
/// destination's listeners take.
void CopyMIDICCSettings(const IConstMIDICCSettings& iSource, IMIDICCSettings& ioDestination);
void CopyAutomationSettings(const IConstAutomationSettings& iSource, IAutomationSettings& ioDestination);

}  // namespace Vireo::Audio::Plugin
