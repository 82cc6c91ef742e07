#pragma once

#include "Vireo/DataModel/Links/MultipleCaptureObjectLink.h"

namespace Vireo::DataModel::Objects {

/// Joins the sources, empty ones included, and writes the result to every target, even the source that changed.
class CMultipleCaptureStringLink : public TMultipleCaptureObjectLink<IConstString, IString> {
public:
    void SetSeparator(const char* iSeparator);

protected:
    void Update(const IConstString* iTrigger) override;

private:
    Core::CCharString mSeparator;
};

}  // namespace Vireo::DataModel::Objects
