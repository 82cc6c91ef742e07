/*
 * Runs a link's enabled and paused switches, and changes its ends between a stop and a restart, so
 * that Stop still sees the old ends.
 */
#include "Vireo/DataModel/Links/BaseLink.h"

namespace Vireo::DataModel {

void CBaseLink::SetEnabled(bool iEnabled)
{
    if (std::exchange(mEnabled, iEnabled) == iEnabled)
        return;
    if (iEnabled)
        Start();
    else
        Stop();
    mEnabledChanged.Notify();
}

void CBaseLink::SetPaused(bool iPaused)
{
    // Pausing calls no Stop, so captures stay held until the link resumes or is disabled.
    if (std::exchange(mPaused, iPaused) != iPaused && IsActive())
        Resume();
}

void CBaseLink::Resume()
{
    Reconfigure([] {});
}

void CBaseLink::Reconfigure(const std::function<void()>& iChange)
{
    const bool wasEnabled = mEnabled;
    // On an enabled link, this and the restart each notify the enabled change.
    SetEnabled(false);
    iChange();
    SetEnabled(wasEnabled);
}

}  // namespace Vireo::DataModel
