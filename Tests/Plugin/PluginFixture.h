/*
 * An editor without a window, for tests that watch how the core treats its editor. It logs
 * connecting, disconnecting and its own destruction, keeps the connections it was last given, and
 * takes part in a state with one string. The log belongs to the test and must outlive the editor,
 * whose destructor still writes to it.
 */
#pragma once

#include "Tests/Support/PluginCore.h"

#include <functional>
#include <string>
#include <vector>

namespace Vireo::Testing {

/// An editor that writes down what the core asks of it. Its state is the item "skin".
class CRecordingEditor : public Audio::Plugin::IPluginGUI {
public:
    explicit CRecordingEditor(std::vector<std::string>& ioLog) : mLog(ioLog) {}
    ~CRecordingEditor() override { mLog.push_back("editor destroyed"); }

    void OnIdle() override {}
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        return ioStream.WriteString("skin", skin);
    }
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        // A state without the item leaves "reset" behind, which differs from the initial
        // "default", so a test can tell a reset from an editor that was never asked.
        if (!ioStream.ReadString("skin", skin))
            skin = "reset";
        // Called after the string is read and before control returns to the core, so the callback
        // runs in the middle of the core's own reading.
        if (onDeSerialize)
            onDeSerialize();
        return true;
    }

    void SetConnections(const Audio::Plugin::IPluginGUIConnections* iConnections) override
    {
        // Null means disconnected; the pointer is kept as it is, so tests can compare it with the
        // core's connections.
        connections = iConnections;
        mLog.push_back(iConnections ? "connected" : "disconnected");
    }
    bool Open(HWND) override { return false; }
    void Close() override {}
    void Show(bool) override {}
    void SetRect(const Core::C2DRectangle&) override {}
    void Invalidate() override {}
    Core::C2DSize* GetSize(Core::C2DSize* oSize) override { return oSize; }
    const char* GetTitle() const override { return ""; }
    HWND GetWindowHandle() const override { return nullptr; }
    Core::IEventProvider& GetResizeEventProvider() override { return mEvent; }
    Core::IEventProvider& GetModifiedEventProvider() override { return mEvent; }
    float GetOpacity() const override { return 1; }
    Core::IEventProvider& GetSkinEventProvider() override { return mEvent; }

    const Audio::Plugin::IPluginGUIConnections* connections = nullptr;
    Core::CCharString skin = "default";
    /// Runs when the editor has read its part of a state.
    std::function<void()> onDeSerialize;

private:
    std::vector<std::string>& mLog;
    Core::CEventProvider mEvent;
};

}  // namespace Vireo::Testing
