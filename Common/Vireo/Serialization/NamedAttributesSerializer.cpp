/*
 * Copies a set of named attributes to and from one level of a data stream, in which a stored
 * number tells the reader how many decimal item names to ask for.
 */
#include "Vireo/Serialization/NamedAttributesSerializer.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Serialization/NamedValues.h"

namespace Vireo::Serialization {

using Pair = TSerializableNamedValue<Core::CCharString>;

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& ioStream) const
{
    const auto names = mAttributes.CreateNamesIterator();
    const auto values = mAttributes.CreateValuesIterator();
    if (!names || !values)
        return true;

    int count = 0;
    for (; !names->IsEnd(); names->MoveNext())
        ++count;
    bool ok = ioStream.WriteInt("count", count);

    // Counting has used up the names iterator, but the values iterator has not moved yet, so this
    // alone brings both back in step.
    names->MoveToBegin();
    for (int index = 0; index < count; ++index, names->MoveNext(), values->MoveNext())
        ok &= ioStream.WriteObject(Core::IntToCharString(index), Pair(names->GetValue(), values->GetValue()));
    return ok;
}

bool CNamedAttributesDeSerializer::DeSerialize(IReadDataStream& ioStream)
{
    mAttributes.Clear();
    int count = 0;
    ioStream.ReadInt("count", count);

    bool ok = count >= 0;
    for (int index = 0; index < count; ++index) {
        const Core::CCharString itemName = Core::IntToCharString(index);
        // A count of 1000000 with two pairs stored ends at the third lookup, with those two pairs
        // left in the set.
        if (!ioStream.HasItem(itemName))
            return false;
        Pair pair;
        ok &= ioStream.ReadObject(itemName, pair);
        mAttributes.SetValue(pair.name.GetText(), pair.value.GetText());
    }
    return ok;
}

}  // namespace Vireo::Serialization
