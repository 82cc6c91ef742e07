#pragma once

#include <cstdint>
#include <span>

namespace VireoExt::DXPlugin {

/// Cuts a block at the sorted sample positions where envelopes change, and hands over each non-empty part as
/// (position, frames done before it, frames in it). A point at the block's start, a repeated point and a point past its
/// end cut nothing. The handler returns false to stop; Split then returns false too. Any thread; takes no lock.
template <class THandler>
bool SplitBlock(std::int64_t iPosition, int iFrames, std::span<const std::int64_t> iPoints, THandler&& iHandler)
{
    std::int64_t position = iPosition;
    int done = 0;
    for (const std::int64_t point : iPoints) {
        if (point <= position)
            continue;
        const std::int64_t wanted = point - position;
        const int frames = static_cast<int>(wanted < iFrames - done ? wanted : iFrames - done);
        if (frames == 0)
            break;
        if (!iHandler(position, done, frames))
            return false;
        position += frames;
        done += frames;
    }
    if (done < iFrames)
        return iHandler(position, done, iFrames - done);
    return true;
}

}  // namespace VireoExt::DXPlugin
