/*
 * Declares the shared base of button controls and the push button built on it. The base owns the
 * caption and the click event, while derived classes choose the style at creation and may change
 * how a click is reported.
 */
#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Button.h"
#include "Vireo/GUI/Native/Widget.h"

namespace Vireo::GUI::Widgets {

/// What push buttons and check boxes have in common.
class CButtonBase : public CWidget {
public:
    /// Shown only when it is set after Create.
    void SetText(const char* iText);
    // The caption last given to SetText, not read from the window.
    const char* GetText() const { return mCaption.GetText(); }
    Core::IEventProvider& GetClickedEventProvider() const { return mClicked; }

protected:
    bool CreateButton(IWidget& ioParent, std::uint32_t iStyle);
    void SendClick();
    void ProcessNativeEvent(INativeEvent& ioEvent) override;
    // Virtual so that a derived class can act before the listeners are told.
    virtual void ReportClick() { mClicked.Notify(); }

private:
    void PaintOverParent(INativeEvent& ioEvent);

    Core::CCharString mCaption;
    mutable Core::CEventProvider mClicked;
};

class CButton : public CButtonBase, public IButton {
public:
    CButton();

    bool Create(IWidget& ioParent) override;
    void SetDefault(bool iDefault) override;
    void Click() override { SendClick(); }

protected:
    void ProcessNativeEvent(INativeEvent& ioEvent) override;
};

}  // namespace Vireo::GUI::Widgets
