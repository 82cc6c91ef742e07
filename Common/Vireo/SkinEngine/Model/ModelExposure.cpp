/*
 * Answers which objects and derived objects a model should register, from the names gathered
 * beforehand. Exact names and wildcard patterns are kept apart: a lookup tries the hash set first
 * and walks the patterns only on a miss. The Expose methods append suffixes to an object's name
 * and turn the hits into flags.
 */
#include "Vireo/SkinEngine/Model/ModelExposure.h"

#include "Vireo/SkinEngine/Parser/SkinText.h"

namespace Vireo::SkinEngine {

std::size_t CSkinModelExposure::SHash::operator()(const Core::CCharString& iName) const
{
    std::size_t hash = 0;
    // For "ab" this gives 5 * 97 + 98 = 583. The cast keeps bytes above 127 from being
    // sign-extended, and overflow wraps, as size_t is unsigned.
    for (const char c : iName.GetView())
        hash = 5 * hash + static_cast<unsigned char>(c);
    return hash;
}

void CSkinModelExposure::AddExposedName(const char* iName)
{
    if (HasWildcard(iName))
        mPatterns.insert(iName);
    else
        mNames.insert(iName);
}

bool CSkinModelExposure::IsExposed(const char* iName) const
{
    const Core::CCharString name(iName);
    if (mNames.contains(name))
        return true;
    for (const Core::CCharString& pattern : mPatterns) {
        if (WildcardMatch(name.GetView(), pattern.GetView()))
            return true;
    }
    return false;
}

bool CSkinModelExposure::IsExposed(const char* iName, const char* iSuffix) const
{
    return IsExposed((Core::CCharString(iName) + iSuffix).GetText());
}

int CSkinModelExposure::ExposeParam(const char* iName) const
{
    constexpr std::pair<const char*, int> kDerived[] = {{"", kExposeObject},
                                                        {".info", kExposeInfo},
                                                        {".default", kExposeDefault},
                                                        {".min", kExposeMin},
                                                        {".max", kExposeMax}};
    // The flags are independent. If "gain" and "gain.max" were asked for, the result is 1 + 16 =
    // 17; "gain.max" alone gives 16, without the object flag.
    int flags = 0;
    for (const auto& [suffix, flag] : kDerived) {
        if (IsExposed(iName, suffix))
            flags |= flag;
    }
    return flags;
}

int CSkinModelExposure::HasObject(const char* iName) const
{
    return IsExposed(iName) ? kExposeObject : 0;
}

int CSkinModelExposure::ExposeCurve(const char* iName) const
{
    int flags = HasObject(iName);
    // Either axis is enough: "eq.x_info" alone gives 2 for "eq".
    if (IsExposed(iName, ".x_info") || IsExposed(iName, ".y_info"))
        flags |= kExposeInfo;
    return flags;
}

int CSkinModelExposure::ExposeSurface(const char* iName) const
{
    int flags = HasObject(iName);
    if (IsExposed(iName, ".x_info") || IsExposed(iName, ".y_info") || IsExposed(iName, ".z_info"))
        flags |= kExposeInfo;
    return flags;
}

}  // namespace Vireo::SkinEngine
