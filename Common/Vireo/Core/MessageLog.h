#pragma once

#include "Vireo/Core/CharString.h"

namespace Vireo::Core {

enum class EMessageType { kError, kWarning, kInformation };

/// Where parsers and loaders put what they find, so that they can go on.
class IMessageLog {
public:
    virtual ~IMessageLog() = default;
    virtual void LogMessage(EMessageType iType, const CCharString& iMessage, unsigned iLevel) = 0;

    void LogError(const CCharString& iMessage) { LogMessage(EMessageType::kError, iMessage, 0); }
    void LogWarning(const CCharString& iMessage) { LogMessage(EMessageType::kWarning, iMessage, 0); }
    void LogInformation(const CCharString& iMessage) { LogMessage(EMessageType::kInformation, iMessage, 0); }
};

}  // namespace Vireo::Core
