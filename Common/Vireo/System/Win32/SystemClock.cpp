#include "Vireo/System/Clock.h"

#include <windows.h>

namespace Vireo::System {

namespace {

class CPerformanceCounter : public IClock {
public:
    std::int64_t GetCount() const override { return Query(&QueryPerformanceCounter); }
    std::int64_t GetFrequency() const override { return mFrequency; }

private:
    static std::int64_t Query(BOOL(WINAPI* iFunction)(LARGE_INTEGER*))
    {
        LARGE_INTEGER value{};
        iFunction(&value);
        return value.QuadPart;
    }

    const std::int64_t mFrequency = Query(&QueryPerformanceFrequency);
};

}  // namespace

const IClock& GetSystemClock()
{
    static const CPerformanceCounter clock;
    return clock;
}

}  // namespace Vireo::System
