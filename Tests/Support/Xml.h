#pragma once

#include "Vireo/Serialization/XmlDataObject.h"

#include <stdexcept>
#include <string>

// For tests that link the Serialization module.
namespace Vireo::Testing {

/// A document whose root holds the given items.
class CXmlItems : public Serialization::CXmlDataObject {
public:
    explicit CXmlItems(const std::string& iItems = "") : CXmlDataObject("r")
    {
        if (!LoadFromString("<r>" + iItems + "</r>"))
            throw std::runtime_error("not XML: " + iItems);
    }

    /// What the root holds now, which must not be nothing.
    std::string GetItems() const
    {
        Core::CCharString text;
        SaveToString(text);
        const std::string_view view = text;
        return std::string(view.substr(3, view.size() - 7));
    }
};

inline std::string Tag(const std::string& iName, const std::string& iContent)
{
    return "<" + iName + ">" + iContent + "</" + iName + ">";
}

inline std::string Repeat(const std::string& iText, int iCount)
{
    std::string text;
    for (int index = 0; index < iCount; ++index)
        text += iText;
    return text;
}

}  // namespace Vireo::Testing
