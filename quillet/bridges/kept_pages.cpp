#include "quillet/bridges/kept_pages.h"

#include "framework/app.h"
#include "framework/dialog.h"
#include "quillet/common/quillet_messages.h"

namespace {
// Kept pages the message names one by one; more are shown as "...".
constexpr int kListedKeptPages = 10;
} // namespace

void TellPagesNotReceived(const SharedSettings& settings, const CString& application, const CStringArray& pages) {
    const int kept = pages.GetSize();
    if (kept == 0)
        return;
    const CString& first = pages[0];
    const CString folder = first.Left(first.ReverseFind('\\') + 1);
    CString names;
    for (int i = 0; i < kept; ++i) {
        if (i == kListedKeptPages) {
            names += "\n...";
            break;
        }
        if (i > 0)
            names += "\n";
        names += pages[i].Mid(pages[i].ReverseFind('\\') + 1);
    }
    CString count;
    count.Format("%d", kept);
    CString text = TovMessageText(settings.tovMsgTable, QuilletMessage::kPagesNotReceived);
    text.Replace("%1", application);
    text.Replace("%2", count);
    text.Replace("%3", names);
    text.Replace("%4", folder);
    CDialogBase* main = CApp::Get() ? CApp::Get()->GetMainWnd() : nullptr;
    ShowTovMessage(settings.tovMsgTable, main ? main->GetSafeHwnd() : nullptr, QuilletMessage::kPagesNotReceived,
                   text, settings.quilletName, MB_ICONEXCLAMATION, settings.appIcon);
}
