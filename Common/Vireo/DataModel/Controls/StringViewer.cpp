/*
 * Follows one string at a time, relaying its change event as the viewer's own and tracking a
 * separate capture mark.
 */
#include "Vireo/DataModel/Controls/StringViewer.h"

#include "Vireo/Core/CharString.h"

namespace Vireo::DataModel::Controls {

CBaseStringViewer::CBaseStringViewer(const IConstString& iString) : mString(&iString)
{
    Connect(iString);
}

void CBaseStringViewer::Connect(const IConstString& iString)
{
    mValueListener.Disconnect();
    // Read before the pointer moves, to compare old and new texts. The constructor presets
    // mString, so this read is valid there too.
    const Core::CCharString before = mString->GetValue();
    mString = &iString;
    mValueListener = iString.GetValueChangedEventProvider().Connect([this] { mValueChanged.Notify(); });
    if (before != iString.GetValue())
        mValueChanged.Notify();
}

bool CBaseStringViewer::SetCaptured(bool iCaptured)
{
    if (std::exchange(mCaptured, iCaptured) == iCaptured)
        return false;
    (iCaptured ? mBeginCapture : mEndCapture).Notify();
    return true;
}

}  // namespace Vireo::DataModel::Controls
