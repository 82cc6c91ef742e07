#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/Core/Numbers.h"

#include <functional>
#include <type_traits>

namespace Vireo::DataModel {

/// The way to one property of an object. Its type does not depend on the object's, so the properties of any objects
/// fit into one table. Whatever the object does not offer is left empty.
template <class T>
struct TProperty {
    std::function<T()> get = nullptr;
    std::function<void(T)> set = nullptr;
    Core::IEventProvider* changedEvent = nullptr;

    std::function<void()> beginCapture = nullptr;
    std::function<void()> endCapture = nullptr;
    Core::IEventProvider* beginCaptureEvent = nullptr;
    Core::IEventProvider* endCaptureEvent = nullptr;

    /// The same property, held whenever iCapture is.
    TProperty WithCaptureEvents(const Core::IConstCapture& iCapture) const
    {
        TProperty property = *this;
        property.beginCaptureEvent = &iCapture.GetBeginCaptureEventProvider();
        property.endCaptureEvent = &iCapture.GetEndCaptureEventProvider();
        return property;
    }

    /// The same property, with gestures passed on to ioCapture as well.
    TProperty WithCapture(Core::ICapture& ioCapture) const
    {
        TProperty property = WithCaptureEvents(ioCapture);
        property.beginCapture = [&ioCapture] { ioCapture.BeginCapture(); };
        property.endCapture = [&ioCapture] { ioCapture.EndCapture(); };
        return property;
    }
};

using SParamProperty = TProperty<float>;
using SStringProperty = TProperty<const char*>;

/// A bool, integer, enumeration or float property as a number. The getter is a member function of the owner, or any
/// callable that takes the owner.
template <class TOwner, class TGetter>
SParamProperty BindConstProperty(TOwner& iOwner, TGetter iGetter, Core::IEventProvider* ioChanged = nullptr)
{
    return {.get = [&iOwner, iGetter] { return static_cast<float>(std::invoke(iGetter, iOwner)); },
            .changedEvent = ioChanged};
}

/// The same with a setter. A bool is written true for anything but 0, and whole numbers as Core::ToInt converts.
template <class TOwner, class TGetter, class TSetter>
SParamProperty BindProperty(TOwner& ioOwner, TGetter iGetter, TSetter iSetter,
                            Core::IEventProvider* ioChanged = nullptr)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<TGetter, TOwner&>>;
    SParamProperty property = BindConstProperty(ioOwner, iGetter, ioChanged);
    property.set = [&ioOwner, iSetter](float iValue) {
        if constexpr (std::is_same_v<Value, bool>)
            std::invoke(iSetter, ioOwner, iValue != 0);
        else if constexpr (std::is_floating_point_v<Value>)
            std::invoke(iSetter, ioOwner, iValue);
        else if constexpr (std::is_invocable_v<TSetter, TOwner&, int>)
            std::invoke(iSetter, ioOwner, Core::ToInt(iValue));
        else
            std::invoke(iSetter, ioOwner, static_cast<Value>(Core::ToInt(iValue)));
    };
    return property;
}

}  // namespace Vireo::DataModel
