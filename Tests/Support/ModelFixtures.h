#pragma once

#include "Tests/Support/EventCounter.h"
#include "Vireo/DataModel/Objects/CaptureFunction.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/DataModel/Objects/CaptureString.h"
#include "Vireo/Math/Constants.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Vireo::Testing {

using namespace DataModel;
using namespace DataModel::Objects;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

inline CCaptureParam MakeParam(float iMin = 0, float iMax = 1, float iValue = 0)
{
    return CCaptureParam(MakeParamInfo({.min = iMin, .max = iMax, .defaultValue = iValue}));
}

/// Writes down the events of a capture value in their order: '(' for a begin, 'v' for a value, ')' for an end.
class CEventLog {
public:
    template <class T>
    explicit CEventLog(const TIConstCaptureValue<T>& iValue)
    {
        mConnections += iValue.GetBeginCaptureEventProvider().Connect([this] { mLog += '('; });
        mConnections += iValue.GetValueChangedEventProvider().Connect([this] { mLog += 'v'; });
        mConnections += iValue.GetEndCaptureEventProvider().Connect([this] { mLog += ')'; });
    }
    CEventLog(CEventLog&&) = delete;

    /// The events since the last call.
    std::string Take() { return std::exchange(mLog, {}); }

private:
    std::string mLog;
    Core::CConnections mConnections;
};

}  // namespace Vireo::Testing
