// The one tooltip window of the installer and the tools attached to it.
#pragma once
#include <windows.h>

#include <string>

// Attaches a tooltip with the text to the dialog's control. A font of a
// character set other than the Western default becomes the tooltip's font;
// the colour has no visible effect.
void AddTooltip(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font, COLORREF colour);
