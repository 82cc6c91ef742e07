#pragma once

#include "Vireo/GUI/Interfaces/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A modal loop does not return to the test, so whatever answers it is set up before the call that starts the loop.
namespace Vireo::Testing {

/// Runs a step again and again inside any message loop of this thread, until it returns true or this object dies.
class CBackgroundStep {
public:
    explicit CBackgroundStep(std::function<bool()> iStep);
    ~CBackgroundStep();
    CBackgroundStep(CBackgroundStep&&) = delete;

    bool IsDone() const { return mDone; }

private:
    struct STimer;

    std::function<bool()> mStep;
    std::uintptr_t mTimer;
    bool mRunning = false;
    bool mDone = false;
};

/// A visible top-level window of this thread with that title, or null.
HWND FindTopLevelWindow(const char* iTitle);

/// Answers every message box that opens while it lives, and keeps what they said.
class CMessageBoxAnswerer {
public:
    struct SBox {
        std::string title;
        std::string text;
    };

    /// The identifier of a button, such as IDNO. A box without that button gets its default answer.
    explicit CMessageBoxAnswerer(int iButton = 0);

    const std::vector<SBox>& GetBoxes() const { return mBoxes; }

private:
    std::vector<SBox> mBoxes;
    CBackgroundStep mStep;
};

/// Types a path into the next open or save dialog and confirms it. It cancels the dialog for an empty path, and when
/// the dialog is still there after a message box has been answered.
class CFileDialogAnswerer {
public:
    explicit CFileDialogAnswerer(std::string iPath);

    /// Empty until a dialog has opened.
    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetInitialName() const { return mInitialName; }

private:
    bool Step();

    const std::string mPath;
    std::string mTitle;
    std::string mInitialName;
    CBackgroundStep mStep;
};

/// Chooses an item of the next pop-up menu with the keyboard, by the texts that lead to it through the sub-menus.
/// It dismisses the menu for an empty path, or one that names no enabled item.
class CMenuAnswerer {
public:
    struct SItem {
        /// Empty for a separator.
        std::string text;
        bool enabled = true;
        bool checked = false;

        bool operator==(const SItem&) const = default;
    };

    explicit CMenuAnswerer(std::vector<std::string> iPath = {});

    /// Of the outermost menu; empty until it has opened.
    const std::vector<SItem>& GetItems() const { return mItems; }

private:
    bool Step();

    std::vector<std::string> mPath;
    HMENU mMenu = nullptr;
    std::vector<SItem> mItems;
    CBackgroundStep mStep;
};

}  // namespace Vireo::Testing
