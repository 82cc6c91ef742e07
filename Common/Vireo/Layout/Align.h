/*
 * Alignment values, declared in an order that lets code compare them with kCenter.
 */
#pragma once

namespace Vireo::Core::Align {

enum class EHAlign { kLeft, kCenter, kRight };
enum class EVAlign { kTop, kCenter, kBottom };

}  // namespace Vireo::Core::Align
