#include "quillet/common/quillet_messages.h"

#include "family/tovmsg.h"
#include "framework/paths.h"

CString TovMessageText(void** tovMsgTable, QuilletMessage message) {
    if (!tovMsgTable)
        return CString();
    char buffer[260] = "";
    reinterpret_cast<TovMsgTextFn>(tovMsgTable[tovmsg_slot::kMessageText])(static_cast<int>(message), buffer,
                                                                            sizeof(buffer));
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

int ShowTovMessage(void** tovMsgTable, HWND owner, QuilletMessage message, const char* text, const char* caption,
                   UINT style, HICON icon) {
    if (!tovMsgTable)
        return 0;
    return reinterpret_cast<TovMsgBoxFn>(tovMsgTable[tovmsg_slot::kMessageBox])(owner, static_cast<int>(message), text,
                                                                                0, caption, style, icon);
}

int ShowQuilletMessage(const SharedSettings& settings, HWND owner, QuilletMessage message, UINT style,
                       const char* argument, const char* second) {
    CString text = TovMessageText(settings.tovMsgTable, message);
    if (argument)
        text.Replace("%1", argument);
    if (second)
        text.Replace("%2", second);
    return ShowTovMessage(settings.tovMsgTable, owner, message, text, settings.quilletName, style, settings.appIcon);
}

int ShowKeptFilesMessage(const SharedSettings& settings, HWND owner, QuilletMessage message, int count,
                         const char* folder) {
    CString number;
    number.Format("%d", count);
    return ShowQuilletMessage(settings, owner, message, MB_ICONEXCLAMATION | MB_OK, number,
                              WithoutFinalBackslash(folder ? folder : ""));
}
