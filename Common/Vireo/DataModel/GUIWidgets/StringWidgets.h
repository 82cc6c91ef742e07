#pragma once

#include "Vireo/DataModel/Controls/StringViewer.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

#include <memory>

// Widgets of a string object, which must outlive them or be replaced through their viewer or control.
namespace Vireo::DataModel::GUIWidgets {

class CGUISysStringFineEditDialog;

/// The string's text, on a transparent background.
class CGUIStringViewer : private Core::THolder<Controls::CStringViewer>,
                         public GUI::TLightWidget<Graphics::CTextDrawer> {
public:
    explicit CGUIStringViewer(const IConstString& iString);

    Controls::CStringViewer& GetViewer() { return mHeld; }
};

/// The same text, which a click opens in the fine-edit dialog and a right press gives its default.
class CGUIStringEditableViewer : private Core::THolder<Controls::CStringControl>,
                                 public GUI::TLightWidget<Graphics::CTextDrawer> {
public:
    explicit CGUIStringEditableViewer(IString& ioString);
    ~CGUIStringEditableViewer() override;

    Controls::CStringControl& GetControl() { return mHeld; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseEvents; }

private:
    class CMouseEvents : public GUI::CMouseTarget {
    public:
        CMouseEvents(GUI::IMouseTarget& ioInner, CGUIStringEditableViewer& ioWidget);
        ~CMouseEvents() override;

        void OnLeftClick(const GUI::IMouseEvent& iEvent) override;
        void OnRightButtonDown(const GUI::IMouseEvent& iEvent) override;

    private:
        CGUIStringEditableViewer& mWidget;
        std::unique_ptr<CGUISysStringFineEditDialog> mDialog;
    };

    CMouseEvents mMouseEvents;
};

/// A native edit box of the string, which writes every edit unless live update is switched off.
class CGUISysStringEditBox : private Core::THolder<Controls::CStringControl>, public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysStringEditBox(IString& ioString);

    Controls::CStringControl& GetControl() { return mHeld; }
};

}  // namespace Vireo::DataModel::GUIWidgets
