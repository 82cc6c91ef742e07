#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/System/CriticalSection.h"

namespace Vireo::System {

/// An event that any thread may connect to or raise. Listeners run with its lock held, so a thread that holds a lock
/// which a listener takes must keep away from the provider.
template <class... TArgs>
class TMTEventProvider : public Core::TEventProvider<TArgs...> {
public:
    TMTEventProvider() : Core::TEventProvider<TArgs...>(std::make_unique<CCriticalSection>()) {}
    TMTEventProvider(const TMTEventProvider&) : TMTEventProvider() {}
    TMTEventProvider& operator=(const TMTEventProvider&) = default;
};

using CMTEventProvider = TMTEventProvider<>;

}  // namespace Vireo::System
