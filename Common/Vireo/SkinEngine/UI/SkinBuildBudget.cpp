#include "Vireo/SkinEngine/UI/SkinBuildBudget.h"

#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"

#include <algorithm>
#include <string>

namespace Vireo::SkinEngine {

bool CSkinBuildBudget::TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog)
{
    if (mIds.insert(iId).second)
        return true;
    // A UI id publishes no name of its own, so a second one clashes with nothing: the skin is told, and loads.
    LogTakenIdentifier(ioLog, iId, ETakenIdentifierLevel::kWarning);
    return false;
}

bool CSkinBuildBudget::AddSurface(const std::shared_ptr<CSkinBudgetAccount>& ioAccount,
                                  std::function<Core::C2DSize()> iSize, int iBytesPerPixel, Core::CCharString iElement,
                                  bool iView, Core::IMessageLog& ioLog)
{
    SSurface surface{ioAccount, std::move(iSize), iBytesPerPixel, std::move(iElement), iView};
    if (!IsBuilding() && mChanges == 0)
        return Charge(*ioAccount, surface, ioLog);
    mSurfaces.push_back(std::move(surface));
    return true;
}

bool CSkinBuildBudget::ChargeSurfaces(Core::IMessageLog& ioLog)
{
    bool within = true;
    for (const SSurface& surface : std::exchange(mSurfaces, {})) {
        // An item removed meanwhile took its widgets with it.
        if (const std::shared_ptr<CSkinBudgetAccount> account = surface.account.lock())
            within = Charge(*account, surface, ioLog) && within;
    }
    return within;
}

std::vector<const CSkinBudgetAccount*> CSkinBuildBudget::EndItemsChange(Core::IMessageLog& ioLog)
{
    std::vector<const CSkinBudgetAccount*> refused;
    if (--mChanges > 0 || IsBuilding())
        return refused;
    for (const SSurface& surface : std::exchange(mSurfaces, {})) {
        if (const std::shared_ptr<CSkinBudgetAccount> account = surface.account.lock()) {
            if (!Charge(*account, surface, ioLog))
                refused.push_back(account.get());
        }
    }
    return refused;
}

bool CSkinBuildBudget::ChargePicture(const Core::CCharString& iKey, const Core::CCharString& iFile,
                                     const Core::C2DSize& iSize, int iBitsPerPixel, const Core::CCharString& iElement,
                                     Core::IMessageLog& ioLog)
{
    if (mPictures.contains(iKey))
        return true;
    const std::int64_t bytes = (GetSurfaceBytes(iSize.width, iSize.height, iBitsPerPixel) + 7) / 8;
    if (bytes > kMaxPictureBytes) {
        Refuse(iElement + ": '" + iFile + "' is a picture of " + std::to_string(iSize.width) + " x " +
                   std::to_string(iSize.height) + " pixels, which takes " + std::to_string(bytes >> 20) +
                   " MB once decoded, more than the " + std::to_string(kMaxPictureBytes >> 20) +
                   " MB that one picture may take.",
               ioLog);
        return false;
    }
    if (!CSkinBudget::Charge(ESkinCost::kBytes, bytes, iElement.GetView(), ioLog))
        return false;
    mPictures.insert(iKey);
    return true;
}

bool CSkinBuildBudget::ChargeGlyphs(const Core::CCharString& iKey, int iPixels, const Core::CCharString& iElement,
                                    Core::IMessageLog& ioLog)
{
    if (mFonts.contains(iKey))
        return true;
    if (!CSkinBudget::Charge(ESkinCost::kBytes, GetSurfaceBytes(iPixels, iPixels, kChargedGlyphs), iElement.GetView(),
                             ioLog))
        return false;
    mFonts.insert(iKey);
    return true;
}

bool CSkinBuildBudget::Charge(CSkinBudgetAccount& ioAccount, const SSurface& iSurface, Core::IMessageLog& ioLog)
{
    Core::C2DSize size = iSurface.size();
    if (iSurface.view && (size.width > kMax3DViewPixels || size.height > kMax3DViewPixels)) {
        const Core::C2DSize used{std::min(size.width, kMax3DViewPixels), std::min(size.height, kMax3DViewPixels)};
        const std::string limit = std::to_string(kMax3DViewPixels);
        ioLog.LogWarning(iSurface.element + ": the view is laid out at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) + " pixels, more than the " + limit + " x " + limit +
                         " that a 3D view may take; " + std::to_string(used.width) + " x " +
                         std::to_string(used.height) + " is used.");
        size = used;
    }
    return ioAccount.Charge(ESkinCost::kBytes, GetSurfaceBytes(size.width, size.height, iSurface.bytesPerPixel),
                            iSurface.element.GetView(), ioLog);
}

}  // namespace Vireo::SkinEngine
