#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/DataModel/Descriptors/CurveInfo.h"

namespace Vireo::DataModel::Objects {

/// Hands out copies of a curve that someone replaces from time to time. A factory that is shared between threads
/// makes CreateCurve and SetCurve exclude each other, and raises its event outside that lock.
class IConstCurveFactory {
public:
    virtual ~IConstCurveFactory() = default;
    virtual const IConstCurveInfo& GetCurveInfo() const = 0;
    /// Never null.
    virtual std::unique_ptr<Math::IFunction> CreateCurve() const = 0;
    virtual Core::IEventProvider& GetCurveChangedEventProvider() const = 0;

    const IConstCurveInfo& GetConstCurveInfo() const { return GetCurveInfo(); }
};

class ICurveFactory : public virtual IConstCurveFactory {
public:
    /// Stores a copy, then raises the curve-changed event.
    virtual void SetCurve(const Math::IFunction& iCurve) = 0;
};

class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture {};

class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual ICurveFactory,
                             public virtual Core::ICapture {};

}  // namespace Vireo::DataModel::Objects
