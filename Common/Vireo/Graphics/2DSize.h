#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/Graphics/Geometry.h"

namespace Vireo::Graphics {

class IConst2DSize {
public:
    virtual ~IConst2DSize() = default;
    virtual C2DSize GetSize() const = 0;
    virtual Core::IEventProvider& GetSizeChangedEventProvider() const = 0;
};

class I2DSize : public virtual IConst2DSize {
public:
    virtual void SetSize(const C2DSize& iSize) = 0;
};

}  // namespace Vireo::Graphics
