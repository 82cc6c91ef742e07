#pragma once

// GDI's handle types, declared so that interfaces can name them without including windows.h.
using HBITMAP = struct HBITMAP__*;
using HBRUSH = struct HBRUSH__*;
using HDC = struct HDC__*;
using HFONT = struct HFONT__*;
using HPEN = struct HPEN__*;
using HRGN = struct HRGN__*;
using RECT = struct tagRECT;
