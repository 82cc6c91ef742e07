#pragma once

#include "Vireo/Audio/DSP/LegacyPresets.h"
#include "Vireo/Audio/DSP/ParamsValues.h"
#include "Vireo/Core/Dirty.h"
#include "Vireo/Core/Ownership.h"
#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/DataModel/Descriptors/CurveInfo.h"
#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/Math/Function.h"

#include <span>
#include <vector>

namespace Vireo::Audio::DSP {

using IConstParamsInfo = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;
using IParamsInfo = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
using IConstCurvesInfo = Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>;
using ICurvesInfo = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;

/// What filters and testers have in common: the values they are given, and the values and curves they report.
/// Every function: the owner's thread, one call at a time; takes no lock. The descriptors do not change once the
/// constructor has declared them, so any thread may read them.
class IParametrized {
public:
    virtual ~IParametrized() = default;

    /// Given once, on initialisation.
    virtual const IConstParamsInfo& GetConstInitParamsInfo() const = 0;
    virtual IParamsInfo& GetInitParamsInfo() = 0;

    /// Automatable, in the order that the host sees.
    virtual const IConstParamsInfo& GetConstInputParamsInfo() const = 0;
    virtual IParamsInfo& GetInputParamsInfo() = 0;
    /// Takes effect at once, without a ramp.
    virtual void SetInputParamsValues(const IConstParamsValues& iValues) = 0;
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;

    virtual const IConstParamsInfo& GetConstOutputParamsInfo() const = 0;
    virtual IParamsInfo& GetOutputParamsInfo() = 0;
    virtual const IConstParamsValues& GetOutputParamsValues() const = 0;

    virtual const IConstCurvesInfo& GetConstOutputCurvesInfo() const = 0;
    virtual ICurvesInfo& GetOutputCurvesInfo() = 0;
    /// A refresh may replace the functions: whoever keeps one clones it.
    virtual const Containers::TIConstVector<Math::IFunction>& GetOutputCurves() const = 0;
    /// One for each curve. A refresh sets it, and the reader clears it.
    virtual Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() = 0;
};

/// The descriptors' defaults, in their order.
CParamsValues GetDefaultValues(const IConstParamsInfo& iParams);

/// Keeps the lists, which are empty until a derived class declares something in its constructor.
class CBaseParametrized : public virtual IParametrized {
public:
    const IConstParamsInfo& GetConstInitParamsInfo() const override { return mInitParams; }
    IParamsInfo& GetInitParamsInfo() override { return mInitParams; }

    const IConstParamsInfo& GetConstInputParamsInfo() const override { return mInputParams; }
    IParamsInfo& GetInputParamsInfo() override { return mInputParams; }
    void SetInputParamsValues(const IConstParamsValues&) override {}
    const ILegacyPresets& GetLegacyPresets() const override;

    const IConstParamsInfo& GetConstOutputParamsInfo() const override { return mOutputParams; }
    IParamsInfo& GetOutputParamsInfo() override { return mOutputParams; }
    const IConstParamsValues& GetOutputParamsValues() const override { return mOutputValues; }

    const IConstCurvesInfo& GetConstOutputCurvesInfo() const override { return mCurvesInfo; }
    ICurvesInfo& GetOutputCurvesInfo() override { return mCurvesInfo; }
    const Containers::TIConstVector<Math::IFunction>& GetOutputCurves() const override { return mCurves; }
    Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() override { return mDirtyFlags; }

protected:
    using Descriptions = std::span<const DataModel::Objects::SParamDescription>;

    CBaseParametrized() = default;
    /// The copy owns clones of the curves.
    CBaseParametrized(const CBaseParametrized& iOther);

    void DeclareInitParams(Descriptions iParams);
    void DeclareInputParams(Descriptions iParams);
    void DeclareOutputParams(Descriptions iParams);
    /// Until it is set, the curve stays at the default of its y axis.
    void DeclareOutputCurve(const char* iName, const DataModel::Objects::SParamDescription& iX,
                            const DataModel::Objects::SParamDescription& iY);

    void SetOutputValue(int iIndex, float iValue) { mOutputValues.SetValueAt(iIndex, iValue); }
    /// Owns or borrows the function, and marks the curve dirty.
    void SetOutputCurve(int iIndex, Core::TOwnership<Math::IFunction> iCurve);

private:
    using Params =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    struct SCurves : Containers::TIConstVector<Math::IFunction> {
        int GetCount() const override { return static_cast<int>(functions.size()); }
        const Math::IFunction& operator[](int iIndex) const override { return *functions[iIndex]; }

        std::vector<Core::TOwnershipWithClone<Math::IFunction>> functions;
    };

    static void Declare(Params& ioParams, Descriptions iDescriptions);

    Params mInitParams;
    Params mInputParams;
    Params mOutputParams;
    CDynamicParamsValues mOutputValues;
    CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> mCurvesInfo;
    SCurves mCurves;
    CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> mDirtyFlags;
};

}  // namespace Vireo::Audio::DSP
