#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/CaptureText.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"
#include "Vireo/GUI/Widgets/DropDownListWidgetBase.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

#include <span>

// The system's own controls over a parameter, for the settings dialog. Each one writes the parameter inside a gesture
// of its own, follows the parameter's changes, and borrows the parameter, which outlives it. GUI thread only.
namespace Vireo::Audio::Plugin {

/// Checked while the parameter stands in the upper half of its range; a click writes its maximum or its minimum.
class CParamCheckBox : public GUI::Widgets::CCheckBoxBase, GUI::IButtonEventsHandler {
public:
    explicit CParamCheckBox(DataModel::IParam& ioParam);
    ~CParamCheckBox() override;

    bool Create(GUI::IWidget& ioParent) override;

private:
    IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
    void OnClicked() override;
    void ShowValue();

    DataModel::IParam& mParam;
    Core::CConnection mOnValueChanged;
};

/// Item i stands for the value minimum + i.
class CParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase, GUI::Widgets::IDropDownListEventsHandler {
public:
    /// The texts are borrowed.
    CParamDropDownList(DataModel::IParam& ioParam, std::span<const char* const> iItems);
    ~CParamDropDownList() override;

    bool Create(GUI::IWidget& ioParent) override;

    /// Raised after the user confirmed an item, also the one that was already shown, once the parameter holds it.
    Core::IEventProvider& GetChosenEventProvider() { return mChosen; }

private:
    IDropDownListEventsHandler& GetDropDownListEventsHandler() override { return *this; }
    void OnSelectionEndOk() override;
    void OnSelectionChange(int iIndex) override;
    void OnSelectionEndCancel() override {}
    void ShowValue();

    DataModel::IParam& mParam;
    const std::span<const char* const> mItems;
    Core::CConnection mOnValueChanged;
    Core::CEventProvider mChosen;
};

/// Shows the parameter's value text, and its unit when asked, and takes a number, or one of the value texts of a whole
/// number parameter, within its range, when Return is pressed or the box loses the focus. Anything else shows the value
/// again.
class CParamEditBox : private Core::THolder<DataModel::CCaptureText>, public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CParamEditBox(DataModel::IParam& ioParam, bool iWithUnit = false);
    ~CParamEditBox() override;

    /// What the parameter's value reads as in the box.
    Core::CCharString FormatValue() const;

private:
    void ShowValue();
    void OnTextCommitted();

    DataModel::IParam& mParam;
    const bool mWithUnit;
    bool mShowing = false;
    Core::CConnections mConnections;
};

}  // namespace Vireo::Audio::Plugin
