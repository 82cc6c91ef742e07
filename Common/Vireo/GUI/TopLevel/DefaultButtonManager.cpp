/*
 * Keeps one default button and moves the mark from the old one to the new, taking a button's focus
 * connection as the sign that it still exists.
 */
#include "Vireo/GUI/TopLevel/DefaultButtonManager.h"

namespace Vireo::GUI {

void CDefaultButtonManager::SetDefaultButton(IButton* ioButton)
{
    IButton* const previous = GetDefaultButton();
    mDefault = ioButton;
    if (!ioButton)
        return;

    Core::CConnection& connection = mOnFocusChanged[ioButton];
    if (!connection.IsConnected())
        connection = ioButton->GetFocusChangedEventProvider().Connect([this, ioButton] { SetDefaultButton(ioButton); });
    if (previous)
        previous->SetDefault(false);
    ioButton->SetDefault(true);
}

IButton* CDefaultButtonManager::GetDefaultButton() const
{
    // SetDefaultButton makes the map entry for a non-null mDefault, so at() finds one.
    return mDefault && mOnFocusChanged.at(mDefault).IsConnected() ? mDefault : nullptr;
}

}  // namespace Vireo::GUI
