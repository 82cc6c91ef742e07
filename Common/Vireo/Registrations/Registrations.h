#pragma once

#include <span>

namespace Vireo::Runtime {

/// One way in which a class can be created by name.
struct SRegistration {
    const char* classId;
    /// The class's own identifier when it is created as itself.
    const char* interfaceId;
    bool (*registerFactory)();
    /// The flag that the module exports.
    bool* registered;
};

/// Every registration of the product, in the order in which they ran when the module was loaded.
std::span<const SRegistration> GetRegistrations();

}  // namespace Vireo::Runtime
