#pragma once

#include "Vireo/Audio/DSP/Algorithm/FiltersCascade.h"
#include "Vireo/Math/Function.h"

#include <vector>

// The responses of recursive filters as curves over frequency in Hz. Above half the sample rate they are all 0.
// Gains are linear factors; phase shifts are in turns, between -1 and 1.
namespace Vireo::Audio::DSP::Algorithm {

/// The responses of this file are functions that curves evaluate: once built, any thread may evaluate one while no
/// thread changes it. Every function: Any thread; takes no lock.
///
/// What the responses of one section of order 1 or 2 have in common.
template <int kOrder>
class TSectionResponse : public Math::IFunction {
public:
    TSectionResponse() = default;
    /// iSamplePeriod is one over the sample rate.
    TSectionResponse(const TCoefficients<double>& iCoefficients, double iSamplePeriod);

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

protected:
    /// TAngle is the precision to which the angle is rounded.
    template <class TAngle>
    float GetGain(float iFrequency) const;
    float GetPhaseShift(float iFrequency) const;

private:
    TCoefficients<double> mCoefficients;
    double mSamplePeriod = 0;
};

extern template class TSectionResponse<1>;
extern template class TSectionResponse<2>;
using CMonoQuadFrequencyResponse = TSectionResponse<1>;
using CBiquadFrequencyResponse = TSectionResponse<2>;

class CBiquadGain : public Math::TFunctionObject<CBiquadGain, CBiquadFrequencyResponse> {
public:
    static constexpr const char* kClassId = "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iFrequency) const override;
};

class CBiquadPhaseShift : public Math::TFunctionObject<CBiquadPhaseShift, CBiquadFrequencyResponse> {
public:
    static constexpr const char* kClassId = "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iFrequency) const override { return GetPhaseShift(iFrequency); }
};

class CMonoQuadGain : public Math::TFunctionObject<CMonoQuadGain, CMonoQuadFrequencyResponse> {
public:
    static constexpr const char* kClassId = "{6B11EF2E-A2FC-461f-8775-5CAA554B2F35}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iFrequency) const override;
};

class CMonoQuadPhaseShift : public Math::TFunctionObject<CMonoQuadPhaseShift, CMonoQuadFrequencyResponse> {
public:
    static constexpr const char* kClassId = "{48B0C70A-D795-4688-B588-A030C7283963}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iFrequency) const override { return GetPhaseShift(iFrequency); }
};

/// The product of the gains of a cascade's sections; 1 without any.
class CFilterCascadeGainResponse : public Math::TFunctionObject<CFilterCascadeGainResponse> {
public:
    static constexpr const char* kClassId = "{72AD14F5-FAB4-49ca-ADF7-1D4E49DA19FF}";

    CFilterCascadeGainResponse() = default;
    /// Copies the coefficients as they are now.
    CFilterCascadeGainResponse(const TFiltersCascade<double>& iCascade, double iSamplePeriod);

    float Evaluate(float iFrequency) const override;
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    std::vector<CBiquadGain> mBiquads;
    bool mUseOddStage = false;
    CMonoQuadGain mOddFilter;
};

/// From a linear gain to decibels within bounds. Should they cross, the upper one holds.
class CTodBFunction : public Math::TFunctionObject<CTodBFunction> {
public:
    static constexpr const char* kClassId = "{999F366A-274C-4bd8-9E5A-B14A2865C500}";

    float Evaluate(float iGain) const override;
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    float mMindB = -200;
    float mMaxdB = 200;
};

}  // namespace Vireo::Audio::DSP::Algorithm
