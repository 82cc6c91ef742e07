#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"

using namespace Vireo;

/// Opens and closes a widget in the host's window, as an editor does, and leaves an adapter with a timer behind.
/// The counter follows the adapter's size changes. Returns the adapter's address.
extern "C" __declspec(dllexport) const void* VisitHost(HWND iHost, int* ioSizeChanges)
{
    GUI::CIsolationWidget widget;
    GUI::IWidget* const host = widget.Create(iHost) ? widget.GetParentWidget() : nullptr;
    if (!host)
        return nullptr;
    static Core::CCommand tick([] {});
    static Core::CConnection onSizeChanged;
    host->GetTimerProvider().AddTimer(1, tick);
    onSizeChanged = host->GetSizeChangedEventProvider().Connect([ioSizeChanges] { ++*ioSizeChanges; });
    return host;
}
