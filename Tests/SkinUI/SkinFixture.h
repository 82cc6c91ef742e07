#pragma once

#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/SkinEngine/Model/Lookups.h"
#include "Vireo/SkinEngine/UI/GUISkinWindow.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine::Testing {

/// A skin window in a host window, and a folder for the skin's files.
class CSkinFixture : public testing::Test {
protected:
    CSkinFixture() { mWindow.SetShowParsingReport(false); }

    /// Writes the skin and shows it, as an editor does: pre-parse, then create the window.
    bool Load(std::string_view iSkin, const char* iName = "skin.xml")
    {
        const Core::CCharString path = mFolder.Write(iName, iSkin);
        return mWindow.PreParseSkin(path.GetText()) && mWindow.Open(path.GetText(), mHost.GetWidget());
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
};

}  // namespace Vireo::SkinEngine::Testing
