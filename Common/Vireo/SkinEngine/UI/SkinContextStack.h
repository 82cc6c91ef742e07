#pragma once

#include "Vireo/Core/MessageLog.h"
#include "Vireo/GUI/OpenGL/3DObject.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/SharedFont.h"
#include "Vireo/Layout/GroupLayoutCell.h"
#include "Vireo/Layout/TableLayoutCell.h"

#include <optional>
#include <utility>
#include <vector>

namespace Vireo::GUI {
class IWidget;
class ILightWidget;
}  // namespace Vireo::GUI

namespace Vireo::SkinEngine {

/// Two widgets in a row of siblings: the one with a window of its own, and the light one.
struct SSibling {
    GUI::IWidget* native = nullptr;
    GUI::ILightWidget* light = nullptr;
};

/// The context that an element inherits: what a skin's root, or a collection's item, starts with.
struct SHandlerState {
    SHandlerState();

    Layout::IGroupLayoutCell* parentCell = nullptr;
    /// Where the parent cell adds its next child.
    const Layout::ILayoutCell* parentCellPosition = nullptr;
    Layout::CTableLayoutCell* table = nullptr;
    const Layout::ITableLayoutRow* tablePosition = nullptr;
    GUI::IWidget* nativeHost = nullptr;
    GUI::ILightWidget* lightHost = nullptr;
    SSibling previousSibling;
    GUI::OpenGL::I3DObject* viewer3D = nullptr;
    Graphics::CSharedFont font;
    Graphics::CColor textColor = Graphics::kBlack;
    bool lightMode = true;
};

/// What the enclosing elements leave to the element being built: the parent cell, the table, the 3D container, the
/// widget that hosts new widgets, the font and the text colour. The start of an element that sets any of them pushes a
/// frame, into which its builder sets them, and its end pops it; what no frame sets comes from the default state. A
/// frame popped that was never pushed, or a part of it set twice, is logged and fails the build. GUI thread only.
class CSkinContextStack {
public:
    explicit CSkinContextStack(Core::IMessageLog& ioLog) : mLog(ioLog) {}

    /// Drops the frames and forgets a fault; the default state stays.
    void Reset();
    /// The default state, and the places in its cell and table where the next children go.
    void Restore(const SHandlerState& iState);
    /// What the element being built inherits, as an item built here would.
    SHandlerState CaptureCurrent() const;
    /// The default state, at the places where its cell and table are now.
    SHandlerState CaptureDefault() const;
    const SHandlerState& GetDefault() const { return mDefault; }
    /// At the end of the build: logs a frame never popped; whether the frames stayed in balance since the reset.
    bool Close();

    Layout::IGroupLayoutCell* GetParentCell() const;
    Layout::CTableLayoutCell* GetTable() const;
    GUI::OpenGL::I3DObject* Get3DViewer() const;
    GUI::IWidget* GetNativeHost() const;
    GUI::ILightWidget* GetLightHost() const;
    const Graphics::CSharedFont& GetFont() const;
    Graphics::CColor GetTextColor() const;
    /// The host of the last frame popped that had one: the sibling that the next widget goes above.
    const SSibling& GetPreviousSibling() const { return mPreviousSibling; }

    void Push();
    void Pop();
    // Into the innermost frame.
    /// The host of the widgets inside the current element.
    void SetHost(GUI::IWidget* ioNative, GUI::ILightWidget* ioLight);
    void SetParentCell(Layout::IGroupLayoutCell& ioCell);
    void SetTable(Layout::CTableLayoutCell& ioTable);
    /// Null for the inside of an element that could not be a 3D container.
    void Set3DViewer(GUI::OpenGL::I3DObject* ioViewer);
    void SetTextContext(Graphics::CSharedFont iFont, Graphics::CColor iColor);

    /// The element whose start is being built, for the messages of what it names and costs; the enclosing one back.
    const char* EnterElement(const char* iName) { return std::exchange(mOpenElement, iName); }
    void LeaveElement(const char* iEnclosing) { mOpenElement = iEnclosing; }
    bool IsInElement() const { return *mOpenElement != '\0'; }
    /// The element being built; the skin's root outside of any.
    const char* GetElementName() const { return IsInElement() ? mOpenElement : "SKIN"; }

private:
    /// What an element sets of the context for the elements inside it.
    struct SContextFrame {
        std::optional<Layout::IGroupLayoutCell*> parentCell;
        std::optional<Layout::CTableLayoutCell*> table;
        std::optional<GUI::OpenGL::I3DObject*> viewer3D;
        std::optional<SSibling> host;
        std::optional<Graphics::CSharedFont> font;
        std::optional<Graphics::CColor> textColor;
    };
    template <class TPart>
    using FramePart = std::optional<TPart> SContextFrame::*;
    /// The innermost frame's part that is set; null when none is.
    template <class TPart>
    const TPart* Find(FramePart<TPart> iPart) const;
    template <class TPart>
    void Set(FramePart<TPart> iPart, TPart iValue);
    void ReportFault(const char* iFault);

    Core::IMessageLog& mLog;
    std::vector<SContextFrame> mFrames;
    /// Whether a frame went out of balance since the last reset.
    bool mFault = false;
    SSibling mPreviousSibling;
    SHandlerState mDefault;
    const char* mOpenElement = "";
};

}  // namespace Vireo::SkinEngine
