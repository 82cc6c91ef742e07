#pragma once

#include "Tests/Support/Xml.h"

#include <gtest/gtest.h>

namespace Vireo::Testing {

inline std::string Store(const Serialization::ISerialize& iObject)
{
    CXmlItems xml;
    EXPECT_TRUE(iObject.Serialize(xml));
    return xml.GetItems();
}

inline bool Load(Serialization::IDeSerialize& ioObject, const std::string& iItems)
{
    CXmlItems xml(iItems);
    return ioObject.DeSerialize(xml);
}

/// The object after it has been stored, read back and cloned.
template <class T>
auto RoundTrip(const T& iObject)
{
    T read;
    EXPECT_TRUE(Load(read, Store(iObject)));
    return read.Clone();
}

/// Gives the first item of that name another content.
inline std::string WithItem(std::string iItems, const std::string& iName, const std::string& iContent)
{
    const auto start = iItems.find("<" + iName + ">") + iName.size() + 2;
    return iItems.replace(start, iItems.find("</" + iName + ">") - start, iContent);
}

}  // namespace Vireo::Testing
