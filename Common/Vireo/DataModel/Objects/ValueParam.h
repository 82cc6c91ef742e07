#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

#include <array>
#include <optional>

namespace Vireo::DataModel::Objects {

/// A parameter that is computed, at every read, from a function and the parameters that say where to evaluate it.
/// Its descriptor follows the function's value axis, and it is captured while any source is. With a source missing,
/// or in a cycle of such parameters, it shows its default. Setting a source does not announce a new value.
class CValueParam : public virtual IConstParamWrapper, public TDescribedObject<IConstParam, CParamInfo> {
public:
    CValueParam(const CValueParam&) = delete;
    CValueParam& operator=(const CValueParam&) = delete;

    float GetValue() const override;

protected:
    enum ESource { kFunction, kX, kY, kSourcesCount };

    CValueParam() = default;

    /// Nothing if a source is missing.
    virtual std::optional<float> Evaluate() const = 0;
    /// In place of the previous source of that role; iSource may be null.
    template <class TSource>
    void Follow(ESource iRole, const TSource* iSource);
    /// After Follow for the function.
    void FollowAxis(const IConstObjectInfo& iFunctionInfo, const IConstParamInfo& iAxis);

private:
    struct SSource {
        bool captured = false;
        Core::CConnections connections;
    };

    void SetSourceCaptured(ESource iRole, bool iCaptured);

    mutable bool mEvaluating = false;
    mutable bool mReentered = false;
    std::array<SSource, kSourcesCount> mSources;
};

class CCaptureCurveValueParam : public CValueParam {
public:
    explicit CCaptureCurveValueParam(const IConstCurve* iCurve = nullptr, const IConstParam* iX = nullptr);

    void SetSourceCurve(const IConstCurve* iCurve);
    void SetXParam(const IConstParam* iX);
    void Disconnect() override;

private:
    std::optional<float> Evaluate() const override;

    const IConstCurve* mCurve = nullptr;
    const IConstParam* mX = nullptr;
};

class CCaptureSurfaceValueParam : public CValueParam {
public:
    explicit CCaptureSurfaceValueParam(const IConstSurface* iSurface = nullptr, const IConstParam* iX = nullptr,
                                       const IConstParam* iY = nullptr);

    void SetSourceSurface(const IConstSurface* iSurface);
    void SetXParam(const IConstParam* iX);
    void SetYParam(const IConstParam* iY);
    void Disconnect() override;

private:
    std::optional<float> Evaluate() const override;

    const IConstSurface* mSurface = nullptr;
    const IConstParam* mX = nullptr;
    const IConstParam* mY = nullptr;
};

}  // namespace Vireo::DataModel::Objects
