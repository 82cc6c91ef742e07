#include "Vireo/Containers/NamedAttributes.h"

#include "Vireo/Containers/StdIterators.h"

namespace Vireo::Containers {

const char* CNamedAttributes::GetValue(const char* iName) const
{
    const auto found = mValues.find(iName);
    return found == mValues.end() ? nullptr : found->second.GetText();
}

auto CNamedAttributes::CreateNamesIterator() const -> std::unique_ptr<TextIterator>
{
    return std::make_unique<TStdConstValueIterator<const char*, Map, CFirstAdapt>>(mValues);
}

auto CNamedAttributes::CreateValuesIterator() const -> std::unique_ptr<TextIterator>
{
    return std::make_unique<TStdConstValueIterator<const char*, Map, CSecondAdapt>>(mValues);
}

void CNamedAttributes::SetValue(const char* iName, const char* iValue)
{
    mValues.insert_or_assign(iName, Core::CCharString(iValue));
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& iOther)
{
    const auto names = iOther.CreateNamesIterator();
    const auto values = iOther.CreateValuesIterator();
    if (!names || !values)
        return;
    names->MoveToBegin();
    values->MoveToBegin();
    for (; !names->IsEnd() && !values->IsEnd(); names->MoveNext(), values->MoveNext())
        SetValue(names->GetValue(), values->GetValue());
}

}  // namespace Vireo::Containers
