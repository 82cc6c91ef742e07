#pragma once

#include "Vireo/Core/CharString.h"

#include <unordered_map>

namespace Vireo::CoreUtilities {

struct CCharEquals {
    bool operator()(const char* iLeft, const char* iRight) const { return Core::ViewOf(iLeft) == Core::ViewOf(iRight); }
};

struct CCharStringHash {
    std::size_t operator()(const Core::CCharString& iKey) const
    {
        unsigned hash = 0;
        for (const char c : iKey.GetView())
            hash = 5 * hash + static_cast<unsigned>(static_cast<signed char>(c));
        return hash;
    }
};

using CCharStringEquals = std::equal_to<Core::CCharString>;

/// A hash map by name. Where the order shows, as in stored data, use std::map.
template <class T>
using TTextMap = std::unordered_map<Core::CCharString, T, CCharStringHash, CCharStringEquals>;

}  // namespace Vireo::CoreUtilities
