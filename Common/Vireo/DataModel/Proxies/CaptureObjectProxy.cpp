/*
 * Tracks a source's capture state in an atomic flag, apart from the state announced to the proxy's
 * own listeners, and sends the users' gestures to the source.
 */
#include "Vireo/DataModel/Proxies/CaptureObjectProxy.h"

namespace Vireo::DataModel {

Core::CConnections CProxyEvents::FollowCapture(const Core::IConstCapture& iSource,
                                               const std::function<void()>& iOnChange)
{
    const auto makeListener = [&](bool iCaptured) {
        // The flag is set first, so iOnChange already sees the new state.
        return [&flag = mSourceCaptured, iCaptured, iOnChange] {
            flag = iCaptured;
            iOnChange();
        };
    };
    Core::CConnections connections;
    connections += iSource.GetBeginCaptureEventProvider().Connect(makeListener(true));
    connections += iSource.GetEndCaptureEventProvider().Connect(makeListener(false));
    mSourceCaptured = iSource.IsCaptured();
    // Stored without a notification: a source already held at connection is the starting state.
    StoreCaptured(mSourceCaptured);
    return connections;
}

void CProxyEvents::ForwardCapture(bool iCaptured, const std::function<void()>& iForward)
{
    const bool changed = StoreCaptured(iCaptured);
    iForward();
    if (changed)
        NotifyCapture(iCaptured);
}

}  // namespace Vireo::DataModel
