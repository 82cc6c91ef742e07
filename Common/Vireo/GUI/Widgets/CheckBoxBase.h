#pragma once

#include "Vireo/GUI/Widgets/Button.h"

namespace Vireo::GUI::Widgets {

/// A check box that toggles itself, then tells its handler, then its listeners. The state lives in the window.
class CCheckBoxBase : public CButtonBase {
public:
    CCheckBoxBase();

    bool Create(IWidget& ioParent) override;
    /// Makes it look like a push button that stays down while it is checked.
    void SetPushLike(bool iPushLike);
    bool IsChecked() const;
    void SetChecked(bool iChecked);
    void Click() { SendClick(); }

protected:
    virtual IButtonEventsHandler& GetButtonEventsHandler() = 0;

private:
    void ReportClick() final;

    bool mPushLike = false;
};

}  // namespace Vireo::GUI::Widgets
