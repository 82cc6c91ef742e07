#pragma once

#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/Graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

// Real windows, driven by real messages.
namespace Vireo::Testing {

/// Handles messages until none is waiting. What the real pointer causes is dropped: only CMouse moves over widgets.
void PumpMessages();
/// Handles messages until the condition holds; false after five seconds.
bool PumpUntil(const std::function<bool()>& iCondition);

/// A visible, active top-level window that is not the toolkit's, as a host gives to an editor.
class CHostWindow {
public:
    explicit CHostWindow(const Core::C2DSize& iClientSize = {400, 300});
    ~CHostWindow();
    CHostWindow(CHostWindow&&) = delete;

    HWND GetHandle() const { return mWindow; }
    /// A toolkit widget that fills the window, to create widgets in. Its background is white.
    GUI::IWidget& GetWidget();

private:
    HWND mWindow;
    std::unique_ptr<GUI::CWidget> mWidget;
};

/// A copy of what a window's client area shows, children included, once all pending painting is done.
class CScreenshot {
public:
    explicit CScreenshot(HWND iWindow);

    Core::C2DSize GetSize() const { return mSize; }
    Graphics::CColor GetPixel(const Core::C2DPoint& iPoint) const;

private:
    Core::C2DSize mSize;
    std::vector<std::uint32_t> mPixels;
};

/// The largest difference in any channel, for pixels that went through a blend.
int GetColorDistance(const Graphics::CColor& iFirst, const Graphics::CColor& iSecond);

bool HasClassName(HWND iWindow, const char* iClassName);
/// The top-level windows of this thread, hidden ones too, from the topmost down.
std::vector<HWND> GetThreadWindows();
/// The text that a tooltip window shows for its first tool.
std::string GetTipText(HWND iTip);
/// The descendants of a window with that class name and, unless it is null, that text.
std::vector<HWND> FindChildWindows(HWND iParent, const char* iClassName, const char* iText = nullptr);

}  // namespace Vireo::Testing
