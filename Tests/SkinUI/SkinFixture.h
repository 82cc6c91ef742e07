#pragma once

#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/SkinEngine/Model/Lookups.h"
#include "Vireo/SkinEngine/UI/GUISkinWindow.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine::Testing {

/// A skin window in a host window, and a folder for the skin's files.
class CSkinFixture : public testing::Test {
protected:
    /// Writes the skin and shows it, as an editor does: pre-parse, then create the window. The report of the build,
    /// if any, is kept.
    bool Load(std::string_view iSkin, const char* iName = "skin.xml")
    {
        const Core::CCharString path = mFolder.Write(iName, iSkin);
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        const bool loaded = mWindow.PreParseSkin(path.GetText()) && mWindow.Open(path.GetText(), mHost.GetWidget());
        mReports = answerer.GetBoxes();
        return loaded;
    }
    /// The text of the only report, or a note of how many there were.
    std::string GetReport() const
    {
        return mReports.size() == 1 ? mReports[0].title + ": " + mReports[0].text
                                    : std::to_string(mReports.size()) + " reports";
    }
    void Unload() { mWindow.Destroy(); }

    IParam* FindParam(const char* iName)
    {
        Runtime::IDynamicObject* const object = mWindow.GetModel().GetObjects().FindObject(iName);
        return object ? object->Find<IParam>() : nullptr;
    }
    const IConstParam* FindReadOnlyParam(const char* iName)
    {
        Runtime::IDynamicObject* const object = mWindow.GetModel().GetObjects().FindObject(iName);
        return object ? object->Find<IConstParam>() : nullptr;
    }

    ::Vireo::Testing::CTempFolder mFolder;
    ::Vireo::Testing::CHostWindow mHost{{600, 400}};
    CGUISkinWindow mWindow;
    std::vector<::Vireo::Testing::CMessageBoxAnswerer::SBox> mReports;
};

/// A skin of 400 x 300 pixels whose content stands in layers.
inline std::string LayeredSkin(const std::string& iContent)
{
    return "<SKIN width='400' height='300'><LAYER_STACK>" + iContent + "</LAYER_STACK></SKIN>";
}

/// The header of a 24-bit picture of that size, without its pixels: charged by its size, and never decoded.
inline std::string PictureHeader(int iWidth, int iHeight)
{
    std::string header = ::Vireo::Testing::MakeBitmapFile({iWidth, 1}, Graphics::CColor{}).substr(0, 54);
    for (int i = 0; i < 4; ++i)
        header[22 + i] = static_cast<char>(iHeight >> 8 * i);
    return header;
}

}  // namespace Vireo::SkinEngine::Testing
