#pragma once

// Menu 128, accelerator table 128 and toolbar 128: what the main frame is built from.

#include <span>

struct MenuItemResource {
    int command;      // 0 for a separator
    const char *text; // UTF-8; "\t" separates the shortcut text
    bool grayed;
};

struct MenuPopupResource {
    const char *title;
    std::span<const MenuItemResource> items;
};

struct AcceleratorResource {
    const char *keys; // in Qt's portable key-sequence spelling
    int command;
};

std::span<const MenuPopupResource> MainMenuResource();
std::span<const AcceleratorResource> MainAcceleratorResource();

// Toolbar buttons in order; 0 is a separator. Button n (separators not counted) shows image n
// of the toolbar bitmap.
std::span<const int> MainToolbarResource();
