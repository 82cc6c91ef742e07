#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Value.h"
#include "Vireo/DataModel/Descriptors/CurveInfo.h"
#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/DataModel/Descriptors/StringInfo.h"
#include "Vireo/DataModel/Descriptors/SurfaceInfo.h"
#include "Vireo/Math/Function.h"
#include "Vireo/Runtime/TypeInfo.h"

namespace Vireo::DataModel {

/// An observable value that a gesture can hold. It is used on one thread; proxies lead to other threads.
/// A text or function that it hands out is valid until the value next changes, and a text is never null.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture {};

/// SetValue copies a text or function, which may be the object's own.
template <class T>
class TICaptureValue : public virtual TIConstCaptureValue<T>,
                       public virtual Core::TIValue<T>,
                       public virtual Core::ICapture {};

/// A capture value with its descriptor.
template <class T, class TInfo>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T> {
public:
    using Value = T;
    using Info = TInfo;

    virtual const TInfo& GetInfo() const = 0;
    const TInfo& GetConstInfo() const { return GetInfo(); }
};

template <class T, class TInfo>
class TICaptureObject : public virtual TIConstCaptureObject<T, TInfo>, public virtual TICaptureValue<T> {};

/// A capture object that mirrors something else until it is disconnected.
template <class T, class TInfo>
class TIConstCaptureObjectWrapper : public virtual TIConstCaptureObject<T, TInfo>, public virtual Core::IDisconnect {};

template <class T, class TInfo>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, TInfo>,
                               public virtual TICaptureObject<T, TInfo> {};

using IConstParam = TIConstCaptureObject<float, Objects::IConstParamInfo>;
using IParam = TICaptureObject<float, Objects::IConstParamInfo>;
using IConstParamWrapper = TIConstCaptureObjectWrapper<float, Objects::IConstParamInfo>;
using IParamWrapper = TICaptureObjectWrapper<float, Objects::IConstParamInfo>;

using IConstString = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using IString = TICaptureObject<const char*, Objects::IConstStringInfo>;
using IConstStringWrapper = TIConstCaptureObjectWrapper<const char*, Objects::IConstStringInfo>;

using IConstCurve = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ICurve = TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using IConstCurveWrapper = TIConstCaptureObjectWrapper<const Math::IFunction&, Objects::IConstCurveInfo>;

using IConstSurface = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ISurface = TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using IConstSurfaceWrapper = TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

/// Texts without a descriptor.
using IConstCaptureText = TIConstCaptureValue<const char*>;
using ICaptureText = TICaptureValue<const char*>;

}  // namespace Vireo::DataModel

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<DataModel::IConstParam> = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
template <>
inline constexpr const char* kTypeId<DataModel::IParam> = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
template <>
inline constexpr const char* kTypeId<DataModel::IConstString> = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
template <>
inline constexpr const char* kTypeId<DataModel::IString> = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
template <>
inline constexpr const char* kTypeId<DataModel::IConstCurve> = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
template <>
inline constexpr const char* kTypeId<DataModel::ICurve> = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
template <>
inline constexpr const char* kTypeId<DataModel::IConstSurface> = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
template <>
inline constexpr const char* kTypeId<DataModel::ISurface> = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";

}  // namespace Vireo::Runtime
