#include "Vireo/Core/Connection.h"

#include "Vireo/Core/ListenerList.h"

#include <utility>

namespace Vireo::Core {

CConnection& CConnection::operator=(CConnection&& iOther) noexcept
{
    CConnection previous(std::move(iOther));
    std::swap(mList, previous.mList);
    std::swap(mId, previous.mId);
    return *this;
}

void CConnection::Disconnect()
{
    if (const auto list = std::exchange(mList, {}).lock())
        list->RemoveById(mId);
}

bool CConnection::IsConnected() const
{
    const auto list = mList.lock();
    return list && list->Contains(mId);
}

}  // namespace Vireo::Core
