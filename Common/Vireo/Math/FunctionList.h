#pragma once

#include "Vireo/Math/Operand.h"

#include <string_view>
#include <vector>

namespace Vireo::Math {

/// Curves in slots that may be null. A copy owns clones.
using FunctionList = std::vector<Core::TOwnershipWithClone<const IFunction>>;

bool WriteFunctionList(Serialization::IWriteDataStream& ioStream, std::string_view iName, std::string_view iItemName,
                       const FunctionList& iList);
/// All or nothing: a failure leaves the list empty.
bool ReadFunctionList(Serialization::IReadDataStream& ioStream, std::string_view iName, std::string_view iItemName,
                      FunctionList& oList);

}  // namespace Vireo::Math
