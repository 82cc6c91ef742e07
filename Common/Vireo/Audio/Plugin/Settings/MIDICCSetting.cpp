/*
 * Implements the settings of one parameter and their copying and storage. Setters exchange an
 * atomic field and raise events only if its value changed; reading from a stream stores all fields
 * first and then raises each event at most once. The vector copies go through the setters, so the
 * destination's listeners hear of every changed field.
 */
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"

#include <algorithm>
#include <array>

namespace Vireo::Audio::Plugin {

namespace {

constexpr int kVersion = 1;

/// The stored names of the curves, by code.
constexpr std::array<std::string_view, Math::kResponseCurvesCount> kCurveNames = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3"};

}  // namespace

void CMIDICCSetting::SetEnabled(bool iEnabled)
{
    // The exchange stores and compares in one step, so of two threads setting the same new value
    // only one notifies.
    if (mEnabled.exchange(iEnabled) == iEnabled)
        return;
    mEnabledChanged.Notify();
    mChanged.Notify();
}

void CMIDICCSetting::Assign(const IMIDICCSetting& iSource)
{
    mChannel = iSource.GetChannel();
    mNumber = iSource.GetNumber();
    mEnabled = iSource.IsEnabled();
    mMin = iSource.GetMin();
    mMax = iSource.GetMax();
    mCurve = iSource.GetCurve();
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteInt("channel", mChannel);
    ok &= ioStream.WriteInt("version", kVersion);
    ok &= ioStream.WriteInt("number", mNumber);
    ok &= ioStream.WriteBool("enabled", mEnabled);
    // SetCurve accepts any number, so the code is checked before it is used as an index into the
    // names.
    if (mCurve >= 0 && mCurve < Math::kResponseCurvesCount)
        ok &= ioStream.WriteString("curve", kCurveNames[mCurve]);
    else
        ok = false;
    ok &= ioStream.WriteFloat("min", mMin);
    ok &= ioStream.WriteFloat("max", mMax);
    return ok;
}

bool CMIDICCSetting::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    // Copies the fields without the listeners, to tell afterwards what has changed.
    const CMIDICCSetting before(*this);
    int version = 0;
    // The locals start with the current values, which are what gets stored again if an item leaves
    // its local unfilled.
    int channel = mChannel;
    int number = mNumber;
    bool enabled = mEnabled;
    float min = mMin;
    float max = mMax;
    bool ok = ioStream.ReadInt("version", version);
    ok &= ioStream.ReadInt("channel", channel);
    ok &= ioStream.ReadInt("number", number);
    ok &= ioStream.ReadBool("enabled", enabled);

    // Unlike the other fields, the curve does not fall back to its current value but to linear.
    int curve = Math::kCurveLinear;
    Core::CCharString curveName;
    const auto known = ioStream.ReadString("curve", curveName) ? std::ranges::find(kCurveNames, curveName.GetView())
                                                               : kCurveNames.end();
    // The position in the table is the code: "Log3" gives 0 and "Square" gives 8. Reordering the
    // names would change the meaning of stored files.
    if (known != kCurveNames.end())
        curve = static_cast<int>(known - kCurveNames.begin());
    else
        ok = false;

    ok &= ioStream.ReadFloat("min", min);
    ok &= ioStream.ReadFloat("max", max);
    mChannel = channel;
    mNumber = number;
    mEnabled = enabled;
    mCurve = curve;
    mMin = min;
    mMax = max;

    // Compared with the old state only once every field is stored, so listeners see the complete
    // setting, and several changed fields raise the general event once.
    if (enabled != before.mEnabled)
        mEnabledChanged.Notify();
    if (max != before.mMax || enabled != before.mEnabled || number != before.mNumber || channel != before.mChannel ||
        min != before.mMin || curve != before.mCurve)
        mChanged.Notify();
    return ok;
}

void CAutomationSetting::SetEnabled(bool iEnabled)
{
    if (mEnabled.exchange(iEnabled) == iEnabled)
        return;
    mEnabledChanged.Notify();
    mChanged.Notify();
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteInt("version", kVersion);
    ok &= ioStream.WriteBool("enabled", mEnabled);
    return ok;
}

bool CAutomationSetting::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    const bool before = mEnabled;
    bool enabled = before;
    int version = 0;
    bool ok = ioStream.ReadInt("version", version);
    ok &= ioStream.ReadBool("enabled", enabled);
    mEnabled = enabled;
    if (enabled != before) {
        mEnabledChanged.Notify();
        mChanged.Notify();
    }
    return ok;
}

void CopyMIDICCSettings(const IConstMIDICCSettings& iSource, IMIDICCSettings& ioDestination)
{
    const int count = std::min(iSource.GetCount(), ioDestination.GetCount());
    for (int index = 0; index < count; ++index) {
        const IMIDICCSetting& source = iSource[index];
        IMIDICCSetting& destination = ioDestination[index];
        // Each setter notifies by itself, so a listener can be called while the remaining fields
        // still hold their old values.
        destination.SetChannel(source.GetChannel());
        destination.SetEnabled(source.IsEnabled());
        destination.SetNumber(source.GetNumber());
        destination.SetCurve(source.GetCurve());
        destination.SetMax(source.GetMax());
        destination.SetMin(source.GetMin());
    }
}

void CopyAutomationSettings(const IConstAutomationSettings& iSource, IAutomationSettings& ioDestination)
{
    // With 10 source and 8 destination elements, the first 8 are copied; neither vector is
    // resized.
    const int count = std::min(iSource.GetCount(), ioDestination.GetCount());
    for (int index = 0; index < count; ++index)
        ioDestination[index].SetEnabled(iSource[index].IsEnabled());
}

}  // namespace Vireo::Audio::Plugin
