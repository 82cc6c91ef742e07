#pragma once

#include "Vireo/GUI/Native/Widget.h"
#include "Vireo/Graphics/Font.h"

namespace Vireo::GUI::Widgets {

class IDropDownListEventsHandler {
public:
    virtual ~IDropDownListEventsHandler() = default;

    virtual void OnSelectionEndOk() = 0;
    virtual void OnSelectionChange(int iIndex) = 0;
    virtual void OnSelectionEndCancel() = 0;
};

/// The items and the selection live in the window, and each window starts with the default font.
/// The widget's height is that of the open list.
class CDropDownListWidgetBase : public CWidget {
public:
    bool Create(IWidget& ioParent) override;

    int GetCount() const;
    void AddItem(const char* iText);
    void ReserveItems(int iBytes);
    /// -1 stands for no selection. Setting it does not call the handler.
    int GetSelection() const;
    void SetSelection(int iIndex);
    void SetFont(const Graphics::IFont& iFont);

protected:
    virtual IDropDownListEventsHandler& GetDropDownListEventsHandler() = 0;
    void ProcessNativeEvent(INativeEvent& ioEvent) override;

private:
    std::unique_ptr<Graphics::IFont> mFont;
};

}  // namespace Vireo::GUI::Widgets
