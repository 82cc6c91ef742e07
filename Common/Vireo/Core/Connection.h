#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Vireo::Core {

class CListenerList;

/// Keeps one listener connected for as long as it lives. The provider may die first.
class [[nodiscard]] CConnection {
public:
    CConnection() = default;
    CConnection(CConnection&&) noexcept = default;
    CConnection& operator=(CConnection&& iOther) noexcept;
    ~CConnection() { Disconnect(); }

    /// With a locked provider this waits for a notification that another thread is running.
    void Disconnect();
    /// False also when the provider has died, which tells a listener that its source is gone.
    bool IsConnected() const;

private:
    friend class CListenerList;
    CConnection(std::weak_ptr<CListenerList> iList, std::uint64_t iId) : mList(std::move(iList)), mId(iId) {}

    std::weak_ptr<CListenerList> mList;
    std::uint64_t mId = 0;
};

/// Connections that end together.
class CConnections {
public:
    void operator+=(CConnection iConnection) { mConnections.push_back(std::move(iConnection)); }
    void Disconnect() { const auto ending = std::exchange(mConnections, {}); }

private:
    std::vector<CConnection> mConnections;
};

}  // namespace Vireo::Core
