#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Links/BaseLink.h"

#include <vector>

namespace Vireo::DataModel {

/// Combines several sources into one value for several targets. An object may be both: the link does not re-enter
/// itself. A gesture on any source holds all the other targets.
template <class TSource, class TTarget>
class TMultipleCaptureObjectLink : public COneWayLink {
public:
    ~TMultipleCaptureObjectLink() override;

    /// Null is ignored. What is added twice counts twice.
    void AddSource(const TSource* iSource);
    void AddTarget(TTarget* ioTarget);
    /// These write nothing, and end a capture that the link holds.
    void RemoveAllSources();
    void RemoveAllDestinations();
    void Disconnect() override;

protected:
    TMultipleCaptureObjectLink() = default;

    /// iTrigger is the source that changed, or null if no single one did.
    virtual void Update(const TSource* iTrigger) = 0;

    const std::vector<const TSource*>& GetSources() const { return mSources; }
    void ForEachTarget(const TSource* iExcept, const std::function<void(TTarget&)>& iAction) const;
    /// A new option takes effect at once in an enabled link, even a paused one.
    void OnOptionChanged();

private:
    void Start() override;
    void Stop() override;
    void UpdateIfActive(const TSource* iTrigger);
    void OnSourceCapture(bool iCaptured, const TSource* iSource);
    void CaptureTargets(bool iCaptured, const TSource* iExcept);

    std::vector<const TSource*> mSources;
    std::vector<TTarget*> mTargets;
    bool mHoldsTargets = false;
    bool mUpdating = false;
    bool mBeginningCapture = false;
    bool mEndingCapture = false;
    Core::CConnections mSourceConnections;
};

extern template class TMultipleCaptureObjectLink<IConstParam, IParam>;
extern template class TMultipleCaptureObjectLink<IConstString, IString>;
extern template class TMultipleCaptureObjectLink<IConstCurve, ICurve>;

}  // namespace Vireo::DataModel
