#pragma once

#include "Vireo/Audio/DSP/Parametrized.h"
#include "Vireo/DataModel/Descriptors/ProductInfo.h"

#include <memory>

namespace Vireo::Audio::DSP {
class IAudioProcessor;
}

namespace Vireo::Audio::DSP::Testers {

/// Drives a processor with a signal of its own, and reports what comes back as values and curves. Every function: the
/// owner's thread, one call at a time, as a filter's; takes what the processor's calls take.
class IFilterTester : public virtual IParametrized {
public:
    virtual std::unique_ptr<IFilterTester> Clone() const = 0;
    virtual const DataModel::Objects::CProductInfo& GetInfo() const = 0;

    /// Null init values stand for their defaults. The input parameters go back to theirs.
    virtual void Initialize(const IConstParamsValues* iInitValues) = 0;
    /// Runs one block. Does nothing without a processor.
    virtual void RunTest(IAudioProcessor* ioProcessor) = 0;
    /// Forgets what earlier blocks have shown.
    virtual void ResetState() = 0;
};

class CBaseFilterTester : public IFilterTester, public CBaseParametrized {
public:
    void Initialize(const IConstParamsValues* iInitValues) override;
    void ResetState() override {}

protected:
    virtual void OnInitialize(const IConstParamsValues& /*iInitValues*/) {}
};

}  // namespace Vireo::Audio::DSP::Testers
