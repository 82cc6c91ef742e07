#include "Vireo/Core/EventProvider.h"

namespace Vireo::Core {

template class TEventProvider<>;

}  // namespace Vireo::Core
