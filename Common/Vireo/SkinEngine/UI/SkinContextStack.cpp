/*
 * Resolves the context of an element being built from a stack of frames: a lookup takes the
 * innermost frame that sets the part, and falls back on the default state. Restore supplies that
 * default, Push opens a frame for the setters to fill, and Pop drops it but keeps its host as the
 * previous sibling. Calls out of balance do not stop the build at once: they are logged and
 * remembered until Reset, and Close turns them into its result.
 */
#include "Vireo/SkinEngine/UI/SkinContextStack.h"

namespace Vireo::SkinEngine {

SHandlerState::SHandlerState() : font(Graphics::GetDefaultGUIFont())
{
    font.SetWeight(Graphics::kNormalFontWeight);
    font.SetUnderline(false);
}

void CSkinContextStack::Reset()
{
    mFrames.clear();
    mFault = false;
}

// Frames already pushed still win over the new default. The cell and the table are shared objects,
// so moving their current position here affects whoever adds to them next.
void CSkinContextStack::Restore(const SHandlerState& iState)
{
    mDefault = iState;
    if (iState.parentCell)
        iState.parentCell->SetCurrentCell(iState.parentCellPosition);
    if (iState.table)
        iState.table->SetCurrentRow(iState.tablePosition);
    mPreviousSibling = iState.previousSibling;
}

SHandlerState CSkinContextStack::CaptureCurrent() const
{
    SHandlerState state;
    state.parentCell = GetParentCell();
    // Read from the cell itself, since children added since the last Restore have moved the place.
    state.parentCellPosition = state.parentCell ? state.parentCell->GetCurrentCell() : nullptr;
    state.table = GetTable();
    state.tablePosition = state.table ? state.table->GetCurrentRow() : nullptr;
    state.nativeHost = GetNativeHost();
    state.lightHost = GetLightHost();
    state.previousSibling = mPreviousSibling;
    state.viewer3D = Get3DViewer();
    state.font = GetFont();
    state.textColor = GetTextColor();
    // No frame can set the light mode, so the default's holds at any depth.
    state.lightMode = mDefault.lightMode;
    return state;
}

SHandlerState CSkinContextStack::CaptureDefault() const
{
    SHandlerState state = mDefault;
    state.parentCellPosition = state.parentCell ? state.parentCell->GetCurrentCell() : nullptr;
    state.tablePosition = state.table ? state.table->GetCurrentRow() : nullptr;
    state.previousSibling = mPreviousSibling;
    return state;
}

bool CSkinContextStack::Close()
{
    if (!mFrames.empty())
        ReportFault("an element whose frame was never dropped");
    return !mFault;
}

template <class TPart>
const TPart* CSkinContextStack::Find(FramePart<TPart> iPart) const
{
    for (auto frame = mFrames.rbegin(); frame != mFrames.rend(); ++frame) {
        // A part set to null counts as set: a null 3D viewer in an inner frame hides the viewer of
        // an outer one.
        if (const std::optional<TPart>& part = (*frame).*iPart)
            return &*part;
    }
    return nullptr;
}

template <class TPart>
void CSkinContextStack::Set(FramePart<TPart> iPart, TPart iValue)
{
    // Without a frame the value is dropped; a part set twice takes the second value, but the fault
    // stays.
    if (mFrames.empty())
        return ReportFault("a context set outside of any element");
    std::optional<TPart>& part = mFrames.back().*iPart;
    if (part)
        ReportFault("an element that sets a part of its context twice");
    part = std::move(iValue);
}

void CSkinContextStack::ReportFault(const char* iFault)
{
    mFault = true;
    mLog.LogError(Core::CCharString("SKIN: the elements' context is out of balance: ") + iFault + ".");
}

void CSkinContextStack::Push()
{
    mFrames.emplace_back();
}

void CSkinContextStack::Pop()
{
    if (mFrames.empty())
        return ReportFault("the end of an element that opened no frame");
    // The widget hosted last comes before the next one.
    if (const std::optional<SSibling>& host = mFrames.back().host)
        mPreviousSibling = *host;
    mFrames.pop_back();
}

Layout::IGroupLayoutCell* CSkinContextStack::GetParentCell() const
{
    const auto* const cell = Find(&SContextFrame::parentCell);
    return cell ? *cell : mDefault.parentCell;
}

Layout::CTableLayoutCell* CSkinContextStack::GetTable() const
{
    const auto* const table = Find(&SContextFrame::table);
    return table ? *table : mDefault.table;
}

GUI::OpenGL::I3DObject* CSkinContextStack::Get3DViewer() const
{
    const auto* const viewer = Find(&SContextFrame::viewer3D);
    return viewer ? *viewer : mDefault.viewer3D;
}

GUI::IWidget* CSkinContextStack::GetNativeHost() const
{
    // Both hosts are set as a pair, so a frame that gives only a light one yields null here, not
    // an outer native host.
    const SSibling* const host = Find(&SContextFrame::host);
    return host ? host->native : mDefault.nativeHost;
}

GUI::ILightWidget* CSkinContextStack::GetLightHost() const
{
    const SSibling* const host = Find(&SContextFrame::host);
    return host ? host->light : mDefault.lightHost;
}

// The reference points into a frame or the default state: copy it before a Push, Pop, Reset or
// Restore.
const Graphics::CSharedFont& CSkinContextStack::GetFont() const
{
    const Graphics::CSharedFont* const font = Find(&SContextFrame::font);
    return font ? *font : mDefault.font;
}

Graphics::CColor CSkinContextStack::GetTextColor() const
{
    const Graphics::CColor* const color = Find(&SContextFrame::textColor);
    return color ? *color : mDefault.textColor;
}

void CSkinContextStack::SetHost(GUI::IWidget* ioNative, GUI::ILightWidget* ioLight)
{
    Set(&SContextFrame::host, SSibling{ioNative, ioLight});
}

void CSkinContextStack::SetParentCell(Layout::IGroupLayoutCell& ioCell)
{
    Set<Layout::IGroupLayoutCell*>(&SContextFrame::parentCell, &ioCell);
}

void CSkinContextStack::SetTable(Layout::CTableLayoutCell& ioTable)
{
    Set<Layout::CTableLayoutCell*>(&SContextFrame::table, &ioTable);
}

void CSkinContextStack::Set3DViewer(GUI::OpenGL::I3DObject* ioViewer)
{
    Set(&SContextFrame::viewer3D, ioViewer);
}

void CSkinContextStack::SetTextContext(Graphics::CSharedFont iFont, Graphics::CColor iColor)
{
    Set(&SContextFrame::font, std::move(iFont));
    Set(&SContextFrame::textColor, iColor);
}

}  // namespace Vireo::SkinEngine
