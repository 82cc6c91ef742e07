#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

#include <atomic>

namespace Vireo::DataModel {

class IProxyValueUpdate {
public:
    virtual ~IProxyValueUpdate() = default;
    /// Catches up with the source, and notifies if that changed anything. The proxy's thread; takes what the proxy's
    /// own lock, if it has one, and then its listeners take.
    virtual void UpdateValue() = 0;
};

/// Stands for a source that its listeners must not follow directly, because it lives on another thread or changes too
/// often. Its events are its own and are raised on its own thread; its descriptor is the source's.
/// The source, and whatever carries the updates, outlive the proxy.
template <class TConstObject>
class TIConstCaptureObjectProxy : public virtual TConstObject, public virtual IProxyValueUpdate {};

template <class TConstObject, class TObject>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<TConstObject>, public virtual TObject {};

/// The capture state of a proxy: what its source last reported, and what its own users have been told.
class CProxyEvents : public CCaptureEvents {
protected:
    /// On the source's thread, which also runs iOnChange after each of the source's capture events. Takes no lock but
    /// the source's listener lists.
    Core::CConnections FollowCapture(const Core::IConstCapture& iSource, const std::function<void()>& iOnChange);
    bool IsSourceCaptured() const { return mSourceCaptured; }
    /// The flag changes before iForward tells the source, so that the source's echo is no news. The proxy's thread;
    /// takes what iForward and the capture's listeners take.
    void ForwardCapture(bool iCaptured, const std::function<void()>& iForward);

private:
    std::atomic<bool> mSourceCaptured = false;
};

}  // namespace Vireo::DataModel
