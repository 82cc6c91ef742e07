#pragma once

#include "Vireo/Core/CharString.h"

#include <set>
#include <unordered_set>

namespace Vireo::SkinEngine {

// What a skin model registers of an object, as asked for by the names that the document refers to.
constexpr int kExposeObject = 1;
/// The descriptor, or the axis descriptors of a curve or a surface.
constexpr int kExposeInfo = 2;
constexpr int kExposeDefault = 4;
constexpr int kExposeMin = 8;
constexpr int kExposeMax = 16;
constexpr int kExposeAll = kExposeObject | kExposeInfo | kExposeDefault | kExposeMin | kExposeMax;

/// The names that a document asks for, gathered before anything is built. A name with a '*' is a pattern. The set
/// only grows. One thread: the one that parses.
class ISkinModelExposure {
public:
    virtual ~ISkinModelExposure() = default;

    virtual void AddExposedName(const char* iName) = 0;
    /// The object, its descriptor, default, minimum and maximum, as they are asked for.
    virtual int ExposeParam(const char* iName) const = 0;
    /// kExposeObject or 0, for what has no derived objects.
    virtual int HasObject(const char* iName) const = 0;
    /// kExposeInfo stands for the two axis descriptors together.
    virtual int ExposeCurve(const char* iName) const = 0;
    virtual int ExposeSurface(const char* iName) const = 0;
    virtual bool IsExposed(const char* iName) const = 0;
};

class CSkinModelExposure final : public ISkinModelExposure {
public:
    void AddExposedName(const char* iName) override;
    int ExposeParam(const char* iName) const override;
    int HasObject(const char* iName) const override;
    int ExposeCurve(const char* iName) const override;
    int ExposeSurface(const char* iName) const override;
    bool IsExposed(const char* iName) const override;

private:
    struct SHash {
        std::size_t operator()(const Core::CCharString& iName) const;
    };

    bool IsExposed(const char* iName, const char* iSuffix) const;

    std::unordered_set<Core::CCharString, SHash> mNames;
    std::set<Core::CCharString> mPatterns;
};

}  // namespace Vireo::SkinEngine
