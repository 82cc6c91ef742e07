#include "Vireo/SkinEngine/UI/SkinBuildBudget.h"

#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"

#include <string>

namespace Vireo::SkinEngine {

bool CSkinBuildBudget::TakeItem(Core::IMessageLog& ioLog)
{
    return Take(mItems, kMaxItems, mItemsRefused, ioLog,
                "The collections of the skin ask for more than " + std::to_string(kMaxItems) +
                    " items in all: the rest are not built.");
}

bool CSkinBuildBudget::TakeWidget(Core::IMessageLog& ioLog)
{
    return Take(mWidgets, kMaxWidgets, mWidgetsRefused, ioLog,
                "The skin asks for more than " + std::to_string(kMaxWidgets) + " widgets: the rest are not built.");
}

bool CSkinBuildBudget::Take(int& ioTaken, int iLimit, bool& ioRefused, Core::IMessageLog& ioLog,
                            const Core::CCharString& iRefusal)
{
    if (ioTaken < iLimit) {
        ++ioTaken;
        return true;
    }
    if (!std::exchange(ioRefused, true))
        LogFor(ioLog).LogError(iRefusal);
    return false;
}

bool CSkinBuildBudget::TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog)
{
    if (mIds.insert(iId).second)
        return true;
    LogTakenIdentifier(ioLog, iId);
    return false;
}

bool CSkinBuildBudget::CheckViews(Core::IMessageLog& ioLog)
{
    bool within = true;
    for (const auto& [laidOutSize, name] : std::exchange(mViews, {})) {
        const Core::C2DSize size = laidOutSize();
        if (size.width <= kMax3DViewPixels && size.height <= kMax3DViewPixels)
            continue;
        ioLog.LogError(name + ": the view is laid out at " + std::to_string(size.width) + " x " +
                       std::to_string(size.height) + " pixels, more than the " + std::to_string(kMax3DViewPixels) +
                       " x " + std::to_string(kMax3DViewPixels) + " that a 3D view may take.");
        within = false;
    }
    return within;
}

}  // namespace Vireo::SkinEngine
