/*
 * Judges whether a skin may read a file that it names. The name is tested first as the system will
 * read it; for a confined folder, the joined path is then located against the resolved folder. The
 * verdict is kept under the name.
 */
#include "Vireo/SkinEngine/Parser/SkinFolder.h"

#include "Vireo/SkinEngine/Parser/SkinText.h"

namespace Vireo::SkinEngine {

namespace {

constexpr const char* kThroughLink = "the path leads outside the folder of the skin through a link";

}  // namespace

const char* CSkinFolder::FindProblem(const Core::CCharString& iName, const Core::CCharString& iPath)
{
    // A new entry starts as null, which already means allowed, so the paths that return null need
    // not store it.
    const auto [entry, isNew] = mChecked.try_emplace(iName);
    if (!isNew)
        return entry->second;
    for (const std::string& name : ReadNameAsSystem(iName.GetView())) {
        if (const char* const problem = mConfined ? FindPathProblem(name) : FindDeviceProblem(name))
            return entry->second = problem;
    }
    if (!mConfined)
        return nullptr;
    if (!mResolved)
        mResolved = ResolveFolderAsSystem(mFolder);
    switch (LocateInFolder(iPath, *mResolved)) {
    case ESystemPlace::kInside:
        return nullptr;
    case ESystemPlace::kOutside:
        return entry->second = kOutsideTheFolder;
    case ESystemPlace::kOutsideThroughLink:
        break;
    }
    return entry->second = kThroughLink;
}

}  // namespace Vireo::SkinEngine
