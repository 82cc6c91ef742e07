#pragma once

#include "Vireo/Containers/Iterator.h"
#include "Vireo/Core/CharString.h"

#include <initializer_list>
#include <map>
#include <memory>

namespace Vireo::Containers {

/// Texts by case-sensitive name, such as the attributes of an XML element.
class IConstNamedAttributes {
public:
    using TextIterator = TIConstValueIterator<const char*>;

    virtual ~IConstNamedAttributes() = default;
    /// Null when the name is absent.
    virtual const char* GetValue(const char* iName) const = 0;
    /// The two iterators walk in the same order.
    virtual std::unique_ptr<TextIterator> CreateNamesIterator() const = 0;
    virtual std::unique_ptr<TextIterator> CreateValuesIterator() const = 0;
};

class INamedAttributes : public IConstNamedAttributes {
public:
    /// A null value is the empty text.
    virtual void SetValue(const char* iName, const char* iValue) = 0;
    virtual void Remove(const char* iName) = 0;
    virtual void Clear() = 0;
};

/// Ordered by name, so that what is stored from it is the same on every run.
class CNamedAttributes : public INamedAttributes {
    using Map = std::map<Core::CCharString, Core::CCharString>;

public:
    CNamedAttributes() = default;
    CNamedAttributes(std::initializer_list<Map::value_type> iPairs) : mValues(iPairs) {}
    explicit CNamedAttributes(const IConstNamedAttributes& iOther) { CopyFrom(iOther); }

    const char* GetValue(const char* iName) const override;
    std::unique_ptr<TextIterator> CreateNamesIterator() const override;
    std::unique_ptr<TextIterator> CreateValuesIterator() const override;
    void SetValue(const char* iName, const char* iValue) override;
    void Remove(const char* iName) override { mValues.erase(iName); }
    void Clear() override { mValues.clear(); }

    /// Adds and overwrites; names that only this set has stay.
    void CopyFrom(const IConstNamedAttributes& iOther);

    Map::const_iterator begin() const { return mValues.begin(); }
    Map::const_iterator end() const { return mValues.end(); }

private:
    Map mValues;
};

}  // namespace Vireo::Containers
