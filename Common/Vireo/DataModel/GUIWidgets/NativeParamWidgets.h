#pragma once

#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"
#include "Vireo/GUI/Widgets/DropDownListWidgetBase.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

// One parameter on a standard control. The parameter must outlive the widget; every user change is one gesture.
namespace Vireo::DataModel::GUIWidgets {

/// Checked above the middle position.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase, private GUI::IButtonEventsHandler {
public:
    explicit CGUISysParamCheckBox(IParam& ioParam);
    ~CGUISysParamCheckBox() override;

    Controls::CParamControl& GetControl() { return mControl; }
    /// Shows the parameter's state again.
    void Invalidate() override;

protected:
    GUI::IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }

private:
    void OnClicked() override;

    Controls::CParamControl mControl;
    Core::CConnection mOnPosition;
};

/// Item i of n stands for position i / (n - 1). The owner adds the items after creating it, then calls Invalidate.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase,
                                 private GUI::Widgets::IDropDownListEventsHandler {
public:
    explicit CGUISysParamDropDownList(IParam& ioParam);
    ~CGUISysParamDropDownList() override;

    Controls::CParamControl& GetControl() { return mControl; }
    void Invalidate() override;

protected:
    GUI::Widgets::IDropDownListEventsHandler& GetDropDownListEventsHandler() override { return *this; }

private:
    // The list reports its notifications in an order that depends on the mouse and the keys, so each change of the
    // selection is a gesture of its own, and the others hold nothing.
    void OnSelectionEndOk() override {}
    void OnSelectionChange(int iIndex) override;
    void OnSelectionEndCancel() override {}

    Controls::CParamControl mControl;
    Core::CConnection mOnPosition;
};

/// Writes the typed text on Return and when it loses the focus, unless live update is switched on again.
class CGUISysParamTextEditBox : private Core::THolder<Controls::CParamTextControl>,
                                public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysParamTextEditBox(IParam& ioParam);
    ~CGUISysParamTextEditBox() override;

    Controls::CParamTextControl& GetControl() { return mHeld; }

protected:
    void KeepValueAtBegin() override;
    void RestoreValueAtBegin() override;
    bool Accepts(const char* iText) const override { return mHeld.Accepts(iText); }

private:
    float mValueAtBegin = 0;
};

}  // namespace Vireo::DataModel::GUIWidgets
