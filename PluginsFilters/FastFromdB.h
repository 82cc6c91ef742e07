#pragma once

namespace PluginsFilters {

/// From decibels to a linear gain, through a table that is good to 0.0003 dB. Held at -60 and 60 dB; NaN counts as
/// 0 dB. The first call builds the table.
float FastFromdB(float iDecibels);

}  // namespace PluginsFilters
