#include "Vireo/CoreUtilities/MemMessageLog.h"

#include <algorithm>

namespace Vireo::CoreUtilities {

void CMemMessageLog::LogMessage(Core::EMessageType iType, const Core::CCharString& iMessage, unsigned iLevel)
{
    if (iLevel <= mLevel)
        mEntries.push_back({iType, iMessage});
}

void CMemMessageLog::ClearMessages(Core::EMessageType iType)
{
    std::erase_if(mEntries, [&](const SEntry& iEntry) { return iEntry.type == iType; });
}

int CMemMessageLog::GetMessagesCount(Core::EMessageType iType) const
{
    return static_cast<int>(std::ranges::count(mEntries, iType, &SEntry::type));
}

}  // namespace Vireo::CoreUtilities
