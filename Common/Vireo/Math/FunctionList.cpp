#include "Vireo/Math/FunctionList.h"

#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/Serialization/RuntimeObjects.h"

namespace Vireo::Math {

using namespace Serialization;

bool WriteFunctionList(IWriteDataStream& ioStream, std::string_view iName, std::string_view iItemName,
                       const FunctionList& iList)
{
    std::vector<CTypeSerializer> writers;
    for (const auto& function : iList)
        writers.emplace_back(function.Get());
    return ioStream.WriteObject(iName, TVectorSerializer(writers, iItemName));
}

bool ReadFunctionList(IReadDataStream& ioStream, std::string_view iName, std::string_view iItemName,
                      FunctionList& oList)
{
    oList.clear();
    std::vector<TRuntimeDeSerializer<IFunction>> readers;
    if (!ReadItem(ioStream, iName, TDynamicVectorDeSerializer(readers, iItemName)))
        return false;
    for (auto& reader : readers)
        oList.emplace_back(reader.TakeResult());
    return true;
}

}  // namespace Vireo::Math
