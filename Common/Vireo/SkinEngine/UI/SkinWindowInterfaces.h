#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/Layout/LayoutCell.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"

#include <functional>
#include <memory>

namespace Vireo::SkinEngine {

/// What a skin being built owns, and the count of its gestures. Everything added lives until the skin is cleared:
/// when the window that shows it goes, before another skin is loaded, or when a collection item is removed.
/// As a capture, it is held while any registered object is. GUI thread only.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect {
public:
    /// What a skin's hold on a font file has come to.
    struct SFontHold {
        bool loaded = false;
        /// How often the skin has asked for the file, this time included; only the first loads it.
        int requests = 0;
    };

    /// Holds a private font file until clear, and loads it the first time the skin asks for it.
    virtual SFontHold AddFont(const char* iPath) = 0;
    /// A widget with a window of its own.
    virtual void AddWidget(std::unique_ptr<GUI::IWidget> iWidget) = 0;
    /// A window-less widget that its parent holds; the skin takes it over when it is disconnected.
    virtual void AddLightWidget(GUI::ILightWidget& ioWidget) = 0;
    /// A cell that no other cell owns; it is laid out no more and detached at disconnect.
    virtual void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> iCell) = 0;
    /// Run at clear, as for a table row that an item added.
    virtual void AddDestroyable(std::function<void()> iDestroy) = 0;
    /// Run at disconnect, as for putting a widget back on its fallback object.
    virtual void AddDisposable(std::unique_ptr<Core::ICommand> iCommand) = 0;
    /// The capture stays the caller's; it must outlive the skin or be removed.
    virtual void AddCapture(const Core::IConstCapture& iCapture) = 0;
    virtual void RemoveCapture(const Core::IConstCapture& iCapture) = 0;
    /// 0 for the widget's timers, 1 (normal) and 2 (high) for a thread of its own.
    virtual int GetRefreshPriority() const = 0;
    /// Only stores it.
    virtual void SetRefreshPriority(int iPriority) = 0;
    virtual ISkinModel& GetModel() = 0;
};

/// The window in which a skin is built, as its builders see it.
class ISkinWindow : public virtual GUI::ICreatableWidget {
public:
    virtual void SetAuthor(const char* iAuthor) = 0;
    virtual void SetComment(const char* iComment) = 0;
    virtual void SetName(const char* iName) = 0;
    virtual void SetLanguageVersion(const char* iVersion) = 0;
    virtual void SetEngineVersion(const char* iVersion) = 0;
    /// Whether the report after a build shows information lines, and warnings.
    virtual void SetShowInfo(bool iShow) = 0;
    virtual void SetShowWarnings(bool iShow) = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    virtual void SetRefreshPriority(int iPriority) = 0;
    /// Between a successful build and the next teardown.
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedEventProvider() const = 0;
    /// What the window draws, at the window's size. Null draws nothing.
    virtual void SetGraphics(std::unique_ptr<Graphics::I2DGraphics> iGraphics) = 0;
    /// The opacity of the top-level window that holds the skin, from 0 to 1; even 0 leaves it visible.
    void SetOpacity(float iOpacity) override = 0;
    /// 1 while that window is not layered.
    float GetOpacity() const override = 0;
};

}  // namespace Vireo::SkinEngine
