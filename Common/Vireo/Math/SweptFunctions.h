#pragma once

#include "Vireo/Math/Constants.h"
#include "Vireo/Math/FunctionList.h"
#include "Vireo/Math/Timeline.h"

// Histories of the recent past, as functions of the seconds from their newest point: the newest value from 0 on, linear
// between points, and the default at or before the oldest. Inconsistent stored data reads as an empty history.
namespace Vireo::Math {

class CSweptValues final : public TFunctionObject<CSweptValues> {
public:
    static constexpr const char* kClassId = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

    /// Empties the history and makes room for a power of two of points, CTimeline::kMaxSize at most.
    void SetPointsCount(unsigned iCount);
    /// False before SetPointsCount, and unless the time is later than the newest. A full ring drops its oldest point.
    bool AddPoint(float iTime, float iValue);
    void SetDefaultValue(float iValue) { mDefaultValue = iValue; }
    void SetDuration(float iSeconds) { mTimeline.SetDuration(iSeconds); }

    float Evaluate(float iTime) const override;
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    float mDefaultValue = 0;
    std::vector<float> mValues;
    CTimeline mTimeline;
};

/// The same for a curve: the first variable is the time, the second that of the curves.
class CSweptCurvesFunction final : public TFunctionObject<CSweptCurvesFunction, IBinaryFunction> {
public:
    static constexpr const char* kClassId = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

    void SetPointsCount(unsigned iCount);
    /// Keeps a clone, as SetDefaultCurve does.
    bool AddCurve(float iTime, const IFunction& iCurve);
    void SetDefaultCurve(const IFunction& iCurve) { mDefaultCurve.Set(iCurve.Clone()); }
    void SetDuration(float iSeconds) { mTimeline.SetDuration(iSeconds); }

    float Evaluate(float iTime, float iX) const override;
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    bool HasCurveForEveryPoint() const;

    TOperand<IFunction> mDefaultCurve{std::make_unique<CConstantFunction>()};
    FunctionList mCurves;
    CTimeline mTimeline;
};

}  // namespace Vireo::Math
