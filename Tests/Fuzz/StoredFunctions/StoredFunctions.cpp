// Loads a text as a preset would be loaded, and uses whatever comes out of it.
#include "Vireo/Math/Function.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/RuntimeObjects.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace Vireo;
using namespace Vireo::Serialization;

namespace {

void Require(bool iCondition)
{
    if (!iCondition)
        std::abort();
}

float Evaluate(const Math::IFunction& iFunction, float iX)
{
    return iFunction.Evaluate(iX);
}

float Evaluate(const Math::IBinaryFunction& iFunction, float iX)
{
    return iFunction.Evaluate(iX, 0.5f);
}

float Evaluate(const Math::IConstant& iConstant, float)
{
    return iConstant.GetValue();
}

template <class I>
void Exercise(IReadDataStream& ioStream, const char* iName)
{
    std::unique_ptr<I> function;
    if (!ReadRuntimeObject(ioStream, iName, function) || !function)
        return;

    CMemDataObject memory;
    std::unique_ptr<I> copy;
    Require(WriteRuntimeObject(memory, iName, function->Clone().get()) && ReadRuntimeObject(memory, iName, copy));
    for (const float x : {-INFINITY, -1e30f, -2.f, -0.25f, 0.f, 0.5f, 1.f, 3.f, 1e30f, INFINITY, NAN}) {
        const float value = Evaluate(*function, x);
        const float copied = Evaluate(*copy, x);
        Require(value == copied || (std::isnan(value) && std::isnan(copied)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    CXmlDataObject document("Preset");
    if (!document.LoadFromString({reinterpret_cast<const char*>(iData), iSize}))
        return 0;

    Exercise<Math::IFunction>(document, "curve");
    Exercise<Math::IBinaryFunction>(document, "surface");
    Exercise<Math::IConstant>(document, "constant");
    CMemDataObject items;
    document.ReadObject("items", items);
    Core::CCharString text;
    Require(document.SaveToString(text));
    return 0;
}
