#pragma once

#include "Vireo/Math/Function.h"

#include <memory>

namespace Vireo::Audio::Plugin {

/// Owns one curve function, or none.
class CFunctionContainer {
public:
    const Math::IFunction* Get() const { return mFunction.get(); }
    /// Deletes the previous one.
    void Set(std::unique_ptr<Math::IFunction> iFunction) { mFunction = std::move(iFunction); }

private:
    std::unique_ptr<Math::IFunction> mFunction;
};

}  // namespace Vireo::Audio::Plugin
