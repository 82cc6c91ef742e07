/*
 * Stores a text and notifies when it differs; the builder also hands each text it stores to a
 * parameter's descriptor, as names for its values.
 */
#include "Vireo/DataModel/Objects/CaptureString.h"

#include "Vireo/Core/Numbers.h"

#include <cmath>

namespace Vireo::DataModel::Objects {

void CCaptureString::SetValue(const char* iText)
{
    if (Core::ViewOf(iText) == GetValue())
        return;
    StoreValue(iText);
    NotifyValueChanged();
}

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo& ioTarget) : mTarget(ioTarget)
{
    GetMutableInfo().StoreName("Enum Values");
}

void CParamTextEnumValueBuilderString::StoreValue(const char* iText)
{
    StoreText(iText);
    // Rounds the minimum to a whole number, halves upwards: 1.5 gives 2 and -1.5 gives -1.
    const int start = Core::ToInt(std::floor(mTarget.GetMin() + 0.5));
    mTarget.SetValueToText(std::make_unique<CEnumToText>(start, GetValue()));
}

}  // namespace Vireo::DataModel::Objects
