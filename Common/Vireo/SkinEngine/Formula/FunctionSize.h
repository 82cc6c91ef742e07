#pragma once

#include "Vireo/Serialization/Serializable.h"

namespace Vireo::SkinEngine {

/// Whether the stored form of a function has at most so many objects, nested at most so deeply. It is the one view
/// into a function object of unknown class, and it stops looking at the limits. A table counts by the kilobyte.
bool FitsLimits(const Serialization::ISerialize& iFunction, int iMaxObjects, int iMaxDepth);
/// The objects of the stored form of a function, as FitsLimits counts them: what one value of it costs to compute.
/// It stops counting past iMaxObjects, or iMaxDepth deep, and gives iMaxObjects + 1 then.
int CountObjects(const Serialization::ISerialize& iFunction, int iMaxObjects, int iMaxDepth);

}  // namespace Vireo::SkinEngine
