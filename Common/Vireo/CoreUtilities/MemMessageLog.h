#pragma once

#include "Vireo/Core/MessageLog.h"

#include <limits>
#include <vector>

namespace Vireo::CoreUtilities {

/// Keeps messages in the order they came. One thread.
class CMemMessageLog : public Core::IMessageLog {
public:
    struct SEntry {
        Core::EMessageType type;
        Core::CCharString text;
    };

    /// Messages above the level are dropped.
    explicit CMemMessageLog(unsigned iLevel = std::numeric_limits<unsigned>::max()) : mLevel(iLevel) {}

    void LogMessage(Core::EMessageType iType, const Core::CCharString& iMessage, unsigned iLevel) override;

    void ClearMessages(Core::EMessageType iType);
    void ClearAllMessages() { mEntries.clear(); }
    int GetMessagesCount(Core::EMessageType iType) const;
    int GetAllMessagesCount() const { return static_cast<int>(mEntries.size()); }
    const std::vector<SEntry>& GetEntries() const { return mEntries; }

private:
    unsigned mLevel;
    std::vector<SEntry> mEntries;
};

}  // namespace Vireo::CoreUtilities
