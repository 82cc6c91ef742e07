/*
 * Keeps a curve descriptor's axes, texts and default curve in step, relaying axis changes as its
 * own. A constant default is built on first request and dropped when an axis changes.
 */
#include "Vireo/DataModel/Descriptors/CurveInfo.h"

#include "Vireo/Math/Constants.h"

namespace Vireo::DataModel::Objects {

CCurveInfo::CCurveInfo()
{
    ListenToAxes();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& iSource)
{
    CopyFrom(iSource);
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& iSource)
{
    CopyFrom(iSource);
    return *this;
}

const Math::IFunction& CCurveInfo::GetDefaultCurve() const
{
    if (mDefaultCurve)
        return *mDefaultCurve;
    if (!mConstantCurve)
        mConstantCurve = std::make_unique<Math::CConstantFunction>(mY.GetDefault());
    return *mConstantCurve;
}

void CCurveInfo::SetDefaultCurve(const Math::IFunction& iCurve)
{
    // The clone is complete before the old curve is released, so the argument may be the present
    // default.
    mDefaultCurve = iCurve.Clone();
    mConstantCurve.reset();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& iSource)
{
    // Silences the axes while they are copied; otherwise each could raise this descriptor's event
    // with the copy half done.
    mAxisConnections.Disconnect();
    SetXInfo(iSource.GetXInfo());
    SetYInfo(iSource.GetYInfo());
    StoreNameAndComment(iSource);
    SetDefaultCurve(iSource.GetDefaultCurve());
    ListenToAxes();
    NotifyChanged();
}

void CCurveInfo::ListenToAxes()
{
    for (const CParamInfo* axis : {&mX, &mY}) {
        mAxisConnections += axis->GetInfoChangedEventProvider().Connect([this] {
            mConstantCurve.reset();
            NotifyChanged();
        });
    }
}

}  // namespace Vireo::DataModel::Objects
