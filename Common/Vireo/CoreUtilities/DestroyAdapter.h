#pragma once

#include "Vireo/Core/Ownership.h"

namespace Vireo::CoreUtilities {

/// Lets an owned object of any type into a container of IDestroy.
template <class T>
class TDestroyAdapter : public Core::IDestroy {
public:
    explicit TDestroyAdapter(std::unique_ptr<T> iObject) : mObject(std::move(iObject)) {}

private:
    std::unique_ptr<T> mObject;
};

}  // namespace Vireo::CoreUtilities
