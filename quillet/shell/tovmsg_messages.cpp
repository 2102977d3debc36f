#include "tovmsg_messages.h"

#include "family/tovmsg.h"

CString TovMessageText(void** tovMsgTable, int number) {
    if (!tovMsgTable)
        return CString();
    char buffer[260] = "";
    reinterpret_cast<TovMsgTextFn>(tovMsgTable[tovmsg_slot::kMessageText])(number, buffer, sizeof(buffer));
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

int ShowTovMessage(void** tovMsgTable, HWND owner, int number, const char* text, const char* caption, UINT style,
                   HICON icon) {
    if (!tovMsgTable)
        return 0;
    return reinterpret_cast<TovMsgBoxFn>(tovMsgTable[tovmsg_slot::kMessageBox])(owner, number, text, 0, caption,
                                                                                style, icon);
}
