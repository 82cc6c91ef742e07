#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Tools::DXHost {

class CPluginGraph;

/// Registers the DLL, creates its plug-in and opens the plug-in's property page in a frame of its own, as a host
/// opens it, until the user closes the frame. With a screenshot path (a Windows path), it instead waits until the
/// page has painted, saves the frame's inside, which is the page, as a PNG file and closes. The page runs on a thread
/// of its own in a single-threaded apartment, like a host's GUI. iSetUp, when given, sets the plug-in up before its
/// page opens, on that thread. False with a line in oError when it fails.
bool RunEditor(const std::string& iDll, const std::filesystem::path& iScreenshot, std::string& oError,
               const std::function<bool(CPluginGraph&, std::string&)>& iSetUp = {});

}  // namespace Tools::DXHost
