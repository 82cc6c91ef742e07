#include "Vireo/DataModel/Links/MultipleCaptureCurveLink.h"

#include "Vireo/Math/FunctionsLibrary.h"

namespace Vireo::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : mOperation(std::make_unique<Math::TFunctionsOperation<Math::FunctionsLibrary::Sum>>())
{}

void CMultipleCaptureCurveLink::SetOperation(const Math::CFunctionsAggregate& iPrototype)
{
    mOperation = iPrototype.CloneAggregate();
    mOperation->SetCount(0);
    OnOptionChanged();
}

void CMultipleCaptureCurveLink::Update(const IConstCurve* iTrigger)
{
    // The operands are copies, because writing a target that is also a source replaces that source's function.
    const auto combination = mOperation->CloneAggregate();
    combination->SetCount(static_cast<int>(GetSources().size()));
    int index = 0;
    for (const IConstCurve* source : GetSources())
        combination->SetFunction(index++, source->GetValue().Clone());
    ForEachTarget(iTrigger, [&](ICurve& ioTarget) { ioTarget.SetValue(*combination); });
}

}  // namespace Vireo::DataModel::Objects
