#pragma once

#include "Vireo/Graphics/Geometry.h"

// The window system's handle types, declared so that interfaces can name them without including windows.h.
using HCURSOR = struct HICON__*;
using HINSTANCE = struct HINSTANCE__*;
using HMENU = struct HMENU__*;
using HWND = struct HWND__*;

namespace Vireo::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

}  // namespace Vireo::GUI
