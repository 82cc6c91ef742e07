/*
 * Joins the texts of the sources in the order in which they were added and writes the result to
 * the targets.
 */
#include "Vireo/DataModel/Links/MultipleCaptureStringLink.h"

namespace Vireo::DataModel::Objects {

void CMultipleCaptureStringLink::SetSeparator(const char* iSeparator)
{
    if (mSeparator == iSeparator)
        return;
    mSeparator = iSeparator;
    OnOptionChanged();
}

void CMultipleCaptureStringLink::Update(const IConstString*)
{
    Core::CCharString text;
    const char* separator = "";
    for (const IConstString* source : GetSources()) {
        // The first exchange yields the empty text, so "a", "" and "b" with the separator ";"
        // become "a;;b".
        text += std::exchange(separator, mSeparator.GetText());
        text += source->GetValue();
    }
    ForEachTarget(nullptr, [&](IString& ioTarget) { ioTarget.SetValue(text.GetText()); });
}

}  // namespace Vireo::DataModel::Objects
