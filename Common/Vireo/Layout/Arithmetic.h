#pragma once

#include "Vireo/Core/Numbers.h"
#include "Vireo/Layout/Align.h"

#include <cstdint>

namespace Vireo::Layout {

/// Wide enough for any sum of sizes, margins and spacings that a skin may ask for.
using Pixels = std::int64_t;

/// The part of iFreeSpace that lies before something aligned in it. Halves are truncated towards zero.
template <class TAlign>
constexpr Pixels GetAlignedOffset(TAlign iAlign, Pixels iFreeSpace)
{
    if (iAlign == TAlign::kCenter)
        return iFreeSpace / 2;
    return iAlign > TAlign::kCenter ? iFreeSpace : 0;
}

/// Negative relative sizes stand for none.
constexpr bool IsRelative(float iShare)
{
    return iShare >= 0;
}

constexpr int GetShareOf(int iWhole, float iShare)
{
    return Core::ToInt(static_cast<float>(iWhole) * iShare);
}

}  // namespace Vireo::Layout
