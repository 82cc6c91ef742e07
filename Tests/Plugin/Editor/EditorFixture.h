#pragma once

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Audio/Plugin/Core/MTCaptureParam.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Vireo::Testing {

constexpr const char* kPlainSkin = "<SKIN width='120' height='80' background_color='#102030' name='Plain'/>";
constexpr const char* kOtherSkin = "<SKIN width='200' height='90' background_color='#203040' name='Other'/>";

/// Parameters of the kind that a host binding hands to the core, one for each descriptor.
class CParams : public CoreUtilities::TCollection<Audio::Plugin::CMTCaptureParam, DataModel::IParam> {
public:
    explicit CParams(const Audio::DSP::IConstParamsInfo& iInfos)
    {
        for (const auto& info : iInfos)
            Emplace(info);
    }
};

/// The configuration of a plug-in whose data and user folders are a fresh temporary folder.
class CTestPluginConfig {
public:
    CTestPluginConfig() : mConfig(mFolder.GetPath("data"))
    {
        mConfig.GetFilePaths().SetFolders(mFolder.GetPath("data"), mFolder.GetPath("user"));
        Core::CreateFolder(mFolder.GetPath("user"));
    }

    Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase>& Get() { return mConfig; }
    const CTempFolder& GetFolder() const { return mFolder; }
    Core::CCharString WriteData(const Core::CCharString& iName, std::string_view iContent) const
    {
        return mFolder.Write("data\\" + iName, iContent);
    }

private:
    CTempFolder mFolder;
    Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase> mConfig;
};

/// The stereo equalizer's core with the real editor, in a host window, with data and user folders of its own: the
/// factory skin is "Skins\default.xml" of the data folder.
class EditorFixture : public testing::Test {
protected:
    EditorFixture()
    {
        auto editor = std::make_unique<Audio::Plugin::CAudioPluginSkinGUI>();
        mEditor = editor.get();
        mEditor->GetSkinWindow().SetShowParsingReport(false);
        mCore = std::make_unique<SCore>(std::move(editor), mConfig.Get(), mProduct);
    }

    Core::CCharString WriteFactorySkin(std::string_view iSkin = kPlainSkin)
    {
        return mConfig.WriteData("Skins\\default.xml", iSkin);
    }
    Core::CCharString GetFactorySkinPath() { return mConfig.Get().GetDataPath().GetDefaultSkinFile(); }
    Audio::Plugin::CAudioPluginDefaultSettings& GetDefaults() { return mConfig.Get().GetDefaultSettings(); }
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

    struct SCore {
        SCore(std::unique_ptr<Audio::Plugin::IPluginGUI> iEditor, Audio::Plugin::IAudioPluginStaticSettings& ioSettings,
              const DataModel::Objects::IConstProductInfo& iProduct)
            : core(std::make_unique<PluginsFilters::CTesselEQStereo>(), std::move(iEditor), &iProduct, ioSettings,
                   20.0),
              inputs(core.GetInputParamsInfo()),
              outputs(core.GetOutputParamsInfo())
        {
            core.ConnectGUI(&inputs, &outputs, nullptr);
        }
        ~SCore() { core.DisconnectGUI(); }

        Audio::Plugin::CAudioPluginInternalsBase core;
        CParams inputs;
        CParams outputs;
    };

    CTestPluginConfig mConfig;
    /// As the stereo DLL names itself.
    const DataModel::Objects::CProductInfo mProduct{"Tarnwell's Tessel EQ (Stereo)", "4.11", "", ""};
    CHostWindow mHost{{600, 400}};
    Audio::Plugin::CAudioPluginSkinGUI* mEditor = nullptr;
    std::unique_ptr<SCore> mCore;
};

}  // namespace Vireo::Testing
