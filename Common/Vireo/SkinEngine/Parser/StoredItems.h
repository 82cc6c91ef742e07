#pragma once

#include "Vireo/Serialization/Items.h"

#include <map>

// The stored form of templates and of definitions: "itemsCount", then item0, item1... with a "name" and a "value" each.
// iAdapt makes a serializer, or a deserializer, of a value.
namespace Vireo::SkinEngine {

template <class T>
bool WriteNamedItems(Serialization::IWriteDataStream& ioStream, const std::map<Core::CCharString, T>& iItems,
                     auto iAdapt)
{
    using namespace Serialization;
    bool ok = ioStream.WriteInt("itemsCount", static_cast<int>(iItems.size()));
    int index = 0;
    for (const auto& item : iItems) {
        ok = ok && WriteItem(ioStream, MakeItemName("item", index++), [&](IWriteDataStream& ioItem) {
                 return ioItem.WriteString("name", item.first) && ioItem.WriteObject("value", iAdapt(item.second));
             });
    }
    return ok;
}

template <class T>
bool ReadNamedItems(Serialization::IReadDataStream& ioStream, std::map<Core::CCharString, T>& ioItems, auto iAdapt)
{
    using namespace Serialization;
    int count = 0;
    bool ok = ioStream.ReadInt("itemsCount", count);
    for (int index = 0; ok && index < count; ++index) {
        Core::CCharString name;
        T value;
        ok = ReadItem(ioStream, MakeItemName("item", index), [&](IReadDataStream& ioItem) {
            return ioItem.ReadString("name", name) && ReadItem(ioItem, "value", iAdapt(value));
        });
        if (ok)
            ioItems[name] = std::move(value);
    }
    return ok;
}

}  // namespace Vireo::SkinEngine
