#pragma once

#include <cstddef>

namespace Vireo::Testing {

/// How far the memory that the process holds rose, at its highest, above what it held when the measure began, in
/// bytes. Where the system keeps its highest level for the life of the process, a rise shows once it passes the
/// highest level before the measure.
class CMemoryRise {
public:
    CMemoryRise();

    std::size_t GetBytes() const;

private:
    std::size_t mStart = 0;
    std::size_t mHighestBefore = 0;
};

}  // namespace Vireo::Testing
