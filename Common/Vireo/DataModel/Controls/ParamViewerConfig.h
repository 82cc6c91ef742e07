#pragma once

#include "Vireo/Core/Connection.h"
#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/DataModel/Reverse.h"
#include "Vireo/Math/Function.h"

namespace Vireo::DataModel::Controls {

/// How a value of one parameter is shown as a position from 0 to 1, and back.
///
/// In this order: the range (linear or logarithmic), a response curve, the reversal, a quantisation to a number of
/// positions, then a zoom with an offset. A zoom of 2 with an offset of 0 shows the lower half of the range; with an
/// offset of 1, the upper half. GUI thread only; every change notifies synchronously.
class IParamViewerConfig : public virtual IReverse {
public:
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;

    /// Two shared functions, mutually inverse, that this does not own.
    virtual void SetResponseFunction(const Math::IFunction& iPositionToValue,
                                     const Math::IFunction& iValueToPosition) = 0;
    /// Notifies even when the code is the present one.
    virtual void SetResponseCurve(int iCode) = 0;
    virtual void SetLogScale(bool iLogScale) = 0;

    /// Never below 1.
    virtual void SetZoom(float iZoom) = 0;
    virtual float GetZoom() const = 0;
    /// Where the zoomed window sits in the range: 0 at the bottom, 1 at the top. Not limited.
    virtual void SetOffset(float iOffset) = 0;
    virtual float GetOffset() const = 0;

    /// On (the default), the positions cover the whole range and zooming magnifies them; off, they cover the window.
    virtual void SetZoomPositions(bool iZoomPositions) = 0;
    virtual bool IsZoomPositions() const = 0;

    /// -1 is continuous and 0 becomes 1. A parameter that is not a float keeps at most its natural count.
    virtual void SetPositionsCount(int iCount) = 0;
    virtual int GetPositionsCount() const = 0;
    /// About the count stored, as seen in the zoomed window; -1 when continuous.
    virtual float GetZoomedPositionsCount() const = 0;
    /// Back to the count that the parameter's kind and range give.
    virtual void ResetPositionsCount() = 0;

    virtual float GetDefaultPosition(bool iClamp) const = 0;
    /// The positions of the minimum and of the maximum, which trade places when reversed.
    virtual float GetMinPosition(bool iClamp) const = 0;
    virtual float GetMaxPosition(bool iClamp) const = 0;

    /// With iClamp, the result is within 0..1, and a value that maps to no number gives 1.
    virtual float ValueToPosition(float iValue, bool iClamp) const = 0;
    /// Rounded as the parameter's kind wants, but not limited to its range.
    virtual float PositionToValue(float iPosition) const = 0;

    /// After any change of the mapping.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetZoomChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetOffsetChangedEventProvider() const = 0;
    /// After another descriptor was given.
    virtual Core::IEventProvider& GetParamInfoChangedEventProvider() const = 0;
};

/// The number of positions that a kind and range have by nature: 2 for booleans, one per whole number for integers
/// (continuous when that count does not fit an int), and continuous for floats.
int GetNaturalPositionsCount(const Objects::IConstParamInfo& iInfo);

/// The mapping, which follows the changes of its descriptor by itself. The descriptor must outlive it or be replaced.
class CParamViewerConfig : public virtual IParamViewerConfig {
public:
    explicit CParamViewerConfig(const Objects::IConstParamInfo& iInfo);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;

    /// Follows another descriptor: the range, the kind and the positions count are derived again.
    void SetParamInfo(const Objects::IConstParamInfo& iInfo);

    const Objects::IConstParamInfo& GetParamInfo() const override { return *mInfo; }
    void SetResponseFunction(const Math::IFunction& iPositionToValue, const Math::IFunction& iValueToPosition) override;
    void SetResponseCurve(int iCode) override;
    void SetLogScale(bool iLogScale) override;
    void SetZoom(float iZoom) override;
    float GetZoom() const override { return mZoom; }
    void SetOffset(float iOffset) override;
    float GetOffset() const override { return mOffset; }
    void SetZoomPositions(bool iZoomPositions) override;
    bool IsZoomPositions() const override { return mZoomPositions; }
    void SetPositionsCount(int iCount) override;
    int GetPositionsCount() const override;
    float GetZoomedPositionsCount() const override;
    void ResetPositionsCount() override;
    float GetDefaultPosition(bool iClamp) const override;
    float GetMinPosition(bool iClamp) const override;
    float GetMaxPosition(bool iClamp) const override;
    float ValueToPosition(float iValue, bool iClamp) const override;
    float PositionToValue(float iPosition) const override;

    void SetReverse(bool iReverse) override;
    bool IsReversed() const override { return mReversed; }
    Core::IEventProvider& GetReverseChangedEventProvider() const override { return mReverseChanged; }

    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }
    Core::IEventProvider& GetZoomChangedEventProvider() const override { return mZoomChanged; }
    Core::IEventProvider& GetOffsetChangedEventProvider() const override { return mOffsetChanged; }
    Core::IEventProvider& GetParamInfoChangedEventProvider() const override { return mParamInfoChanged; }

protected:
    /// Stores a count, limited as SetPositionsCount says, and notifies nobody.
    virtual void ApplyPositionsCount(int iCount);
    /// The count as stored, which the zoom does not scale.
    int GetStoredPositionsCount() const { return mPositionsCount; }

private:
    void UpdateRange();
    void NotifyChanged() const { mChanged.Notify(); }

    int mPositionsCount = -1;
    bool mReversed = false;
    bool mLogScale = false;
    bool mZoomPositions = true;
    const Objects::IConstParamInfo* mInfo;
    const Math::IFunction* mPositionToValue;
    const Math::IFunction* mValueToPosition;
    float mZoom = 1;
    float mOffset = 0;
    float mMin = 0;
    float mMax = 0;
    float mInverseSpan = 0;
    float mInverseLogRatio = 0;
    float mRatio = 0;
    /// Always (zoom - 1) x offset.
    float mZoomShift = 0;
    float mInverseZoom = 1;
    mutable Core::CEventProvider mReverseChanged;
    mutable Core::CEventProvider mZoomChanged;
    mutable Core::CEventProvider mOffsetChanged;
    mutable Core::CEventProvider mChanged;
    mutable Core::CEventProvider mParamInfoChanged;
    Core::CConnection mInfoListener;
};

}  // namespace Vireo::DataModel::Controls
