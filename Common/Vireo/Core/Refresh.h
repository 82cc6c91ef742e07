#pragma once

namespace Vireo::Core {

constexpr int kDefaultRefreshTimeMs = 50;

/// The period of an object that polls.
class IRefreshTime {
public:
    virtual ~IRefreshTime() = default;
    virtual void SetRefreshTime(int iMs) = 0;
    virtual int GetRefreshTime() const = 0;
};

class IUpdate {
public:
    virtual ~IUpdate() = default;
    /// Recomputes or reads again, now.
    virtual void Update() = 0;
};

}  // namespace Vireo::Core
