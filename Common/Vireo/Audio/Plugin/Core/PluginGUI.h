#pragma once

#include "Vireo/Audio/DSP/ProcessInfo.h"
#include "Vireo/DataModel/Bool.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/CurveFactory.h"
#include "Vireo/DataModel/Descriptors/ProductInfo.h"
#include "Vireo/Graphics/Geometry.h"
#include "Vireo/Serialization/HistoryManager.h"
#include "Vireo/System/TimerProvider.h"

/// The host's window, as the window system names it; the editor is the only one that looks inside.
using HWND = struct HWND__*;  // NOLINT(bugprone-reserved-identifier): the window system's own name

namespace Vireo::Audio::Plugin {

class IAudioPluginDataPath;
class IAudioPluginGlobalSettings;
class IAudioPluginModel;
class IMIDIController;
class IPreset;

using IParams = Containers::TIVector<DataModel::IParam>;
/// Values that the plug-in computes: the editor reads them and never writes one.
using IConstParams = Containers::TIVector<DataModel::IConstParam>;
using IConstCaptureCurveFactories = Containers::TIConstVector<DataModel::Objects::IConstCaptureCurveFactory>;
using IPresets = Containers::TIVector<IPreset>;

/// What the plug-in core hands to its editor. Any pointer may be null; the editor owns none of them.
///
/// Every function: Any thread; takes no lock. What a pointer leads to keeps its own thread rules.
class IPluginGUIConnections {
public:
    virtual ~IPluginGUIConnections() = default;

    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    /// "Bypass" first, then the filter's inputs.
    virtual IParams* GetInputParams() const = 0;
    virtual IConstParams* GetOutputParams() const = 0;
    virtual const IConstCaptureCurveFactories* GetOutputCurves() const = 0;
    virtual IAudioPluginModel* GetModel() const = 0;
    /// The whole state of the plug-in, as a preset file holds it.
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginGlobalSettings* GetGlobalSettings() const = 0;
    virtual DataModel::IBool* GetUseGlobalMIDIInputSettings() const = 0;
    virtual DataModel::IBool* GetUseGlobalMIDIOutputSettings() const = 0;
    virtual DataModel::IBool* GetUseGlobalAutomationSettings() const = 0;
    virtual IPresets* GetPresets() const = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
};

/// A plain record of the fifteen pointers, all null at first. Every function: Any thread; takes no lock.
class CGUIConnections : public IPluginGUIConnections {
public:
    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return productInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return processInfo; }
    IParams* GetInputParams() const override { return inputParams; }
    IConstParams* GetOutputParams() const override { return outputParams; }
    const IConstCaptureCurveFactories* GetOutputCurves() const override { return outputCurves; }
    IAudioPluginModel* GetModel() const override { return model; }
    Serialization::ISerializable* GetPluginState() const override { return pluginState; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return historyManager; }
    IMIDIController* GetMIDIController() const override { return midiController; }
    IAudioPluginGlobalSettings* GetGlobalSettings() const override { return globalSettings; }
    DataModel::IBool* GetUseGlobalMIDIInputSettings() const override { return useGlobalMIDIInput; }
    DataModel::IBool* GetUseGlobalMIDIOutputSettings() const override { return useGlobalMIDIOutput; }
    DataModel::IBool* GetUseGlobalAutomationSettings() const override { return useGlobalAutomation; }
    IPresets* GetPresets() const override { return presets; }
    const IAudioPluginDataPath* GetDataPath() const override { return dataPath; }

    /// Copies the other's pointers through its getters; null sets all of them to null.
    void Assign(const IPluginGUIConnections* iOther);

    const DataModel::Objects::IConstProductInfo* productInfo = nullptr;
    const DSP::IProcessInfo* processInfo = nullptr;
    IParams* inputParams = nullptr;
    IConstParams* outputParams = nullptr;
    const IConstCaptureCurveFactories* outputCurves = nullptr;
    IAudioPluginModel* model = nullptr;
    Serialization::ISerializable* pluginState = nullptr;
    Serialization::IHistoryManager* historyManager = nullptr;
    IMIDIController* midiController = nullptr;
    IAudioPluginGlobalSettings* globalSettings = nullptr;
    DataModel::IBool* useGlobalMIDIInput = nullptr;
    DataModel::IBool* useGlobalMIDIOutput = nullptr;
    DataModel::IBool* useGlobalAutomation = nullptr;
    IPresets* presets = nullptr;
    const IAudioPluginDataPath* dataPath = nullptr;
};

/// The plug-in's editor as the core and the host binding see it. The core owns it, connects it once and destroys it
/// before the filter. The host's GUI thread opens, shows, moves and closes it; the core may write and read its state,
/// and connect it, from another thread, which the editor serialises with the editor's lock.
///
/// Every function: GUI thread, but for SetConnections and the state's writing and reading, which come from any thread:
/// the editor takes the editor's lock, and works on the GUI thread while its window exists.
class IPluginGUI : public virtual System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize {
public:
    /// Null disconnects, as the core does before it destroys the editor. Any thread; takes the editor's lock, and waits
    /// for the GUI thread to destroy the windows first.
    virtual void SetConnections(const IPluginGUIConnections* iConnections) = 0;
    /// Creates the editor's window in the parent, or moves it there; false for a null parent.
    virtual bool Open(HWND iParent) = 0;
    /// Destroys the editor's window; the editor and its skin model stay.
    virtual void Close() = 0;
    virtual void Show(bool iShown) = 0;
    /// In the parent's coordinates.
    virtual void SetRect(const Core::C2DRectangle& iRectangle) = 0;
    virtual void Invalidate() = 0;
    /// Writes the size of the skin into oSize and returns it.
    virtual Core::C2DSize* GetSize(Core::C2DSize* oSize) = 0;
    virtual const char* GetTitle() const = 0;
    /// Null while the window does not exist.
    virtual HWND GetWindowHandle() const = 0;
    /// Raised after the editor has resized itself to its skin. GUI thread, and raised there.
    virtual Core::IEventProvider& GetResizeEventProvider() = 0;
    /// Raised when the user has changed the plug-in's state from the editor. GUI thread.
    virtual Core::IEventProvider& GetModifiedEventProvider() = 0;
    /// 1 for an opaque skin.
    virtual float GetOpacity() const = 0;
    /// Raised when the skin's opacity changes.
    virtual Core::IEventProvider& GetSkinEventProvider() = 0;
};

}  // namespace Vireo::Audio::Plugin
