#pragma once

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/PluginCore.h"
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Vireo::Testing {

constexpr const char* kPlainSkin = "<SKIN width='120' height='80' background_color='#102030' name='Plain'/>";
constexpr const char* kOtherSkin = "<SKIN width='200' height='90' background_color='#203040' name='Other'/>";

/// The stereo equalizer's core with the real editor, in a host window, with data and user folders of its own: the
/// factory skin is "Skins\default.xml" of the data folder.
class EditorFixture : public testing::Test {
protected:
    EditorFixture()
    {
        auto editor = std::make_unique<Audio::Plugin::CAudioPluginSkinGUI>();
        mEditor = editor.get();
        mEditor->GetSkinWindow().SetShowParsingReport(false);
        mCore = std::make_unique<SConnectedCore>(std::make_unique<PluginsFilters::CTesselEQStereo>(), std::move(editor),
                                                 mConfig.Get(), &mProduct);
    }

    Core::CCharString WriteFactorySkin(std::string_view iSkin = kPlainSkin)
    {
        return mConfig.WriteData("Skins\\default.xml", iSkin);
    }
    Core::CCharString GetFactorySkinPath() { return mConfig.Get().GetDataPath().GetFactorySkinFile(); }
    Audio::Plugin::CAudioPluginGlobalSettings& GetGlobalSettings() { return mConfig.Get().GetGlobalSettings(); }
    DataModel::IParam& GetInput(int iIndex) { return mCore->inputs[iIndex]; }

    /// Gives the editor a preset whose skin is that file, or the global skin for an empty path.
    void SetPresetSkin(const Core::CCharString& iPath)
    {
        Serialization::CXmlDataObject state("GUI");
        state.WriteBool("useDefault", iPath.IsEmpty());
        if (!iPath.IsEmpty())
            state.WriteString("skinFile", iPath);
        mEditor->DeSerialize(state);
    }

    /// The texts of the boxes with one of these titles, in order.
    static std::vector<std::string> GetTexts(const CMessageBoxAnswerer& iBoxes,
                                             std::initializer_list<std::string_view> iTitles)
    {
        std::vector<std::string> texts;
        for (const auto& box : iBoxes.GetBoxes())
            if (std::find(iTitles.begin(), iTitles.end(), box.title) != iTitles.end())
                texts.push_back(box.text);
        return texts;
    }

    CTestPluginConfig mConfig;
    /// As the stereo DLL names itself.
    const DataModel::Objects::CProductInfo mProduct{"Tarnwell's Tessel EQ (Stereo)", "4.11", "", ""};
    CHostWindow mHost{{600, 400}};
    Audio::Plugin::CAudioPluginSkinGUI* mEditor = nullptr;
    std::unique_ptr<SConnectedCore> mCore;
};

}  // namespace Vireo::Testing
