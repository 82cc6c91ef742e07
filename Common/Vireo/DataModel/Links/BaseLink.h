#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/DataModel/DisconnectAndPause.h"

namespace Vireo::DataModel {

/// The switches that all links and connections have. A link starts disabled. It owns neither of its ends, which
/// outlive it or are disconnected first, and it runs on the thread that changes them.
class CBaseLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
public:
    CBaseLink(const CBaseLink&) = delete;
    CBaseLink& operator=(const CBaseLink&) = delete;

    bool IsEnabled() const override { return mEnabled; }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }
    void SetEnabled(bool iEnabled) override;
    void SetPaused(bool iPaused) override;

protected:
    CBaseLink() = default;

    bool IsActive() const { return mEnabled && !mPaused; }
    /// Makes a change to the ends with the link disabled.
    void Reconfigure(const std::function<void()>& iChange);

    /// Catches up with the ends. The link is enabled by now, but may be paused.
    virtual void Start() = 0;
    /// Lets go of the captures that the link holds, paused or not.
    virtual void Stop() = 0;
    /// Catches up after a pause.
    virtual void Resume();

private:
    bool mEnabled = false;
    bool mPaused = false;
    mutable Core::CEventProvider mEnabledChanged;
};

/// A link that leads from sources to targets.
class COneWayLink : public CBaseLink {
public:
    /// When set, only a change of a source writes: connecting, enabling, resuming and changing options do not.
    void SetTriggerOnModify(bool iOnModify) { mTriggerOnModify = iOnModify; }
    bool IsTriggerOnModify() const { return mTriggerOnModify; }

private:
    bool mTriggerOnModify = false;
};

}  // namespace Vireo::DataModel
