#include "Vireo/Math/Functions.h"

namespace Vireo::Math {

IFunction& GetDefaultFunction()
{
    return TFunction<FunctionsLibrary::Identity>::GetStaticInstance();
}

IBinaryFunction& GetDefaultBinaryFunction()
{
    return TBinaryFunction<FunctionsLibrary::Average>::GetStaticInstance();
}

}  // namespace Vireo::Math
