#pragma once

#include "Vireo/DataModel/Descriptors/ParamDataToText.h"
#include "Vireo/DataModel/Links/CaptureObjectLink.h"

namespace Vireo::DataModel::Objects {

/// Writes the display text of a parameter into a string. The descriptor is read when the source is set, not later.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<IConstParam, IString> {
public:
    CCaptureParamToStringLink();

    /// Its options are the link's.
    CParamDataToText& GetConverter() { return mConverter; }

protected:
    void Update() override;
    void OnSourceChanged() override;

private:
    CParamDataToText mConverter;
    Core::CConnection mConverterConnection;
};

}  // namespace Vireo::DataModel::Objects
