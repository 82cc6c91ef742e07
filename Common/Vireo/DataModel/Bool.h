#pragma once

#include "Vireo/Core/Value.h"

namespace Vireo::DataModel {

using IConstBool = Core::TIConstValue<bool>;
using IBool = Core::TIValue<bool>;
/// An observable flag, which notifies when it really changes.
using CBool = Core::TValue<bool>;

}  // namespace Vireo::DataModel
