/*
 * Formats the source parameter's value with a converter that OnSourceChanged fills from the
 * source's descriptor, and hands each change of the converter's options to OnOptionChanged.
 */
#include "Vireo/DataModel/Links/CaptureParamToStringLink.h"

namespace Vireo::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink()
    : mConverterConnection(mConverter.GetTextChangedEventProvider().Connect([this] { OnOptionChanged(); }))
{}

void CCaptureParamToStringLink::Update()
{
    if (GetSource() && GetTarget())
        GetTarget()->SetValue(mConverter.ValueToText(GetSource()->GetValue()).GetText());
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    // Without a source, the converter falls back to a default descriptor.
    if (GetSource())
        mConverter.SetParamInfo(GetSource()->GetInfo());
    else
        mConverter.SetParamInfo(CParamInfo());
}

}  // namespace Vireo::DataModel::Objects
