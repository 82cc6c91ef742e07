#pragma once

#include "Vireo/Core/Connect.h"

namespace Vireo::DataModel {

class IDisconnectAndPause : public virtual Core::IDisconnect {
public:
    /// A paused object passes nothing on, and catches up when it is resumed.
    virtual void SetPaused(bool iPaused) = 0;
};

}  // namespace Vireo::DataModel
