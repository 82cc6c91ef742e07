#pragma once

#include "Vireo/GUI/Interfaces/Types.h"
#include "Vireo/Graphics/GDI/Handles.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Vireo::GUI {

class ICursor {
public:
    virtual ~ICursor() = default;

    virtual HCURSOR GetHandle() const = 0;
    /// The clone shares the handle.
    virtual std::unique_ptr<ICursor> Clone() const = 0;
};

class CCursor : public ICursor {
public:
    /// An owned handle is destroyed with the last clone. The system's cursors must not be owned.
    explicit CCursor(HCURSOR iHandle = nullptr, bool iOwned = false) { SetHandle(iHandle, iOwned); }

    /// Clones keep the previous handle.
    void SetHandle(HCURSOR iHandle, bool iOwned);
    /// Takes the handle away from all clones and hands it to the caller.
    HCURSOR Detach() { return static_cast<HCURSOR>(mHandle.Detach()); }

    HCURSOR GetHandle() const override { return mHandle.Get<HCURSOR>(); }
    /// How many clones share the handle.
    int GetReferenceCount() const { return mHandle.GetReferenceCount(); }
    std::unique_ptr<ICursor> Clone() const override { return std::make_unique<CCursor>(*this); }

private:
    Graphics::CSharedGDIHandle mHandle;
};

enum class ECursor {
    kArrow,
    kHand,
    kCross,
    kWait,
    kUp,
    kSize,
    kSizeHorizontal,
    kSizeVertical,
    kSizeUpLeft,
    kSizeUpRight,
    kNo,
    kWorking,
    kIBeam,
    kOpenHand
};

/// The cursor that a skin means by a name such as "size_h".
std::optional<ECursor> FindCursorByName(std::string_view iName);
/// Shared by the whole module; null outside the catalogue.
HCURSOR GetCursorHandle(ECursor iCursor);
void SetCursorIfDifferent(HCURSOR iCursor);

/// Shows a cursor to the end of its scope, or until the mouse next moves.
class [[nodiscard]] CScopedCursor {
public:
    explicit CScopedCursor(ECursor iCursor);
    ~CScopedCursor() { SetCursorIfDifferent(mPrevious); }
    CScopedCursor(const CScopedCursor&) = delete;
    CScopedCursor& operator=(const CScopedCursor&) = delete;

private:
    HCURSOR mPrevious;
};

}  // namespace Vireo::GUI
