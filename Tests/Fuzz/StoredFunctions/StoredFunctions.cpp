// Loads a text as a preset would be loaded, uses whatever comes out of it, and saves that again as the host would.
#include "Tests/Support/Fuzzing.h"
#include "Vireo/Math/Function.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/RuntimeObjects.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace Vireo;
using Vireo::Testing::Require;
using namespace Vireo::Serialization;

namespace {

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

/// What a function becomes once the host has saved it in its project and loaded that again.
template <class I>
std::unique_ptr<I> SaveAndLoad(const I& iFunction, const char* iName)
{
    CXmlDataObject saved("Preset"), loaded("Preset");
    Core::CCharString text;
    std::unique_ptr<I> copy;
    Require(WriteRuntimeObject(saved, iName, &iFunction) && saved.SaveToString(text));
    Require(loaded.LoadFromString(text) && ReadRuntimeObject(loaded, iName, copy) && copy);
    return copy;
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
    const std::unique_ptr<I> reloaded = SaveAndLoad(*copy, iName);
    for (const float x : {-INFINITY, -1e30f, -2.f, -0.25f, 0.f, 0.5f, 1.f, 3.f, 1e30f, INFINITY, NAN}) {
        const float value = Evaluate(*function, x);
        for (const float other : {Evaluate(*copy, x), Evaluate(*reloaded, x)})
            Require(value == other || (std::isnan(value) && std::isnan(other)));
    }
}

Core::CCharString SaveItems(const CMemDataObject& iItems)
{
    CXmlDataObject saved("Preset");
    Core::CCharString text;
    Require(saved.WriteObject("items", iItems) && saved.SaveToString(text));
    return text;
}

/// How deep TinyXML nests what it parsed, found without recursing.
int GetDepth(const TiXmlNode& iRoot)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending = {{&iRoot, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.emplace_back(child, depth + (child->ToElement() ? 1 : 0));
    }
    return deepest;
}

/// A text that loads must not have nested deeper than the limit: the check before parsing has to see what TinyXML
/// sees, or a deeper disguise would reach its recursion.
void CheckDepth(const std::string& iText)
{
    std::string text = iText.substr(0, iText.find('\0'));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    const bool isAscii = std::ranges::all_of(text, [](unsigned char iChar) { return iChar < 0x80; });
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, isAscii ? TIXML_ENCODING_UNKNOWN : TIXML_ENCODING_LEGACY);
    Require(GetDepth(document) <= kMaxNestingDepth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const std::string text(reinterpret_cast<const char*>(iData), iSize);
    CXmlDataObject document("Preset");
    if (!document.LoadFromString(text))
        return 0;
    CheckDepth(text);

    Exercise<Math::IFunction>(document, "curve");
    Exercise<Math::IBinaryFunction>(document, "surface");
    Exercise<Math::IConstant>(document, "constant");
    CMemDataObject items;
    if (document.ReadObject("items", items) || items.GetItemsCount() > 0) {
        // Whatever was kept is saved and loaded again without a loss.
        CMemDataObject reloaded;
        const Core::CCharString saved = SaveItems(items);
        CXmlDataObject loaded("Preset");
        Require(loaded.LoadFromString(saved) && loaded.ReadObject("items", reloaded) && SaveItems(reloaded) == saved);
    }
    Core::CCharString saved;
    Require(document.SaveToString(saved));
    return 0;
}
