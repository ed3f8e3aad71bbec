#pragma once

class QWidget;

// Switching a window's controls off and on while a generation run is under way. Only the
// window's own controls are walked (the direct child widgets of its content widget): its
// menus, its frame and every other window stay usable, and non-visual members (the chat
// clients) are passed over. (The module keeps its historical name.)
namespace ReadCommandLine {

// Switches off every control of the window except the one named "lblStatus" (any letter case).
void DisableAllControls(QWidget *window);

// Switches every control of the window on, the status label included.
void EnableAllControls(QWidget *window);

} // namespace ReadCommandLine
