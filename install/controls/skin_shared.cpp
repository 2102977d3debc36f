/*
 * Keeps the one skin object that the controls share, made by the first call of Skin(). ReleaseSkin
 * empties it but leaves it usable, so it can be filled again.
 */
#include "install/controls/skin_shared.h"

SkinShared& Skin() {
    static SkinShared shared;
    return shared;
}

HCURSOR SkinShared::HandCursor(const std::string& modelFolder) {
    // A failed load leaves the holder empty, so the next call tries the file again.
    if (!handCursor || handCursorFolder != modelFolder) {
        handCursor.reset(static_cast<HCURSOR>(
            LoadImageA(nullptr, (modelFolder + "Hand.cur").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
        handCursorFolder = modelFolder;
    }
    // A shared system cursor: not the holder's to destroy.
    return handCursor ? handCursor.get() : LoadCursorA(nullptr, IDC_HAND);
}

void ReleaseSkin() {
    SkinShared& skin = Skin();
    if (skin.tooltip && IsWindow(skin.tooltip))
        DestroyWindow(skin.tooltip);
    skin.tooltip = nullptr;
    skin.tooltipFont.reset();
    skin.styles.clear();
    skin.handCursor.reset();
    skin.handCursorFolder.clear();
}
