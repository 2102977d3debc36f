#include "quillet/config/config_export.h"

#include <string>

#include "family/job_file/job_file_writer.h"
#include "family/tovmsg.h"
#include "framework/family_library.h"
#include "quillet/common/quillet_messages.h"

namespace {

constexpr int kExportTitleMessage = 28;
constexpr int kExportStepMessage = 29;

// The message library's texts of numbers the shared enumeration does not name.
CString TovText(void** table, int number) {
    if (!table)
        return CString();
    auto text = Slot<TovMsgTextFn>(table, tovmsg_slot::kMessageText);
    char buffer[kTovMsgTextCapacity] = "";
    if (text)
        text(number, buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

class TovMsgProgress : public ExportProgress {
public:
    TovMsgProgress(void** table, HWND owner, const CString& title) : m_table(table), m_title(title) {
        ProgressDescriptor descriptor{};
        descriptor.owner = owner;
        descriptor.text = m_title.c_str();
        descriptor.detail = "";
        descriptor.showBar = 1;
        descriptor.showPercent = 1;
        descriptor.range = 100;
        auto create = Slot<TovMsgProgressCreateFn>(m_table, tovmsg_slot::kProgressCreate);
        m_open = create && create(&descriptor, 0) != 0;
    }
    ~TovMsgProgress() override {
        if (m_open)
            if (auto close = Slot<TovMsgProgressCloseFn>(m_table, tovmsg_slot::kProgressClose))
                close();
    }
    void Step(const char* text, int percent) override {
        if (!m_open)
            return;
        if (auto show = Slot<TovMsgProgressTextFn>(m_table, tovmsg_slot::kProgressText))
            show(0, text);
        if (auto move = Slot<TovMsgProgressPercentFn>(m_table, tovmsg_slot::kProgressPercent))
            move(percent);
    }
    void Completed(const char* text) override { Step(text, 100); }

private:
    void** m_table;
    CString m_title;
    bool m_open = false;
};

class NoProgress : public ExportProgress {
public:
    void Step(const char*, int) override {}
    void Completed(const char*) override {}
};

} // namespace

int ExportPercent(int index, int count) { return count > 0 ? 100 * (index + 1) / count : 100; }

CString ExportStepText(const CString& message, const CString& path) {
    CString text = message;
    const int at = text.Find("%s");
    if (at < 0)
        return text;
    return text.Left(at) + path + text.Mid(at + 2);
}

bool ExportConfiguration(const ExportRequest& request, ExportProgress& progress, const ExportReports& reports) {
    job_file::JobFileWriter writer(request.path.c_str(), request.managerKeyPath.c_str());
    bool failed = false;
    int unprotectedButton = 0;
    writer.OnOpenFailure([&failed] { failed = true; });
    const int count = static_cast<int>(request.buttons.size());
    if (!writer.Begin(count))
        failed = true;
    const CString stepText = ExportStepText(request.stepMessage, request.path);
    for (int i = 0; i < count && !failed && !unprotectedButton; ++i) {
        const ExportedButton& button = request.buttons[i];
        writer.OnUnprotectedSecret(
            [&unprotectedButton, &button](const std::string&, const std::string&) { unprotectedButton = button.number; });
        if (!writer.AddButton(button.number, button.templateKeyPath.c_str()))
            failed = !unprotectedButton;
        else
            progress.Step(stepText, ExportPercent(i, count));
    }
    if (failed || unprotectedButton) {
        DeleteFileA(request.path);
        if (unprotectedButton && reports.unprotectedSecret)
            reports.unprotectedSecret(unprotectedButton);
        else if (failed && reports.cannotWrite)
            reports.cannotWrite();
        return false;
    }
    CString done;
    done.Format("Export to ini...%d%% completed", 100);
    progress.Completed(done);
    return true;
}

std::unique_ptr<ExportProgress> OpenTovMsgProgress(const SharedSettings& settings, HWND owner) {
    if (!settings.tovMsgTable)
        return std::make_unique<NoProgress>();
    return std::make_unique<TovMsgProgress>(settings.tovMsgTable, owner,
                                            TovText(settings.tovMsgTable, kExportTitleMessage));
}

bool ExportToIni(const SharedSettings& settings, HWND owner, const std::vector<ExportedButton>& buttons) {
    ExportRequest request;
    request.path = settings.programFolder + kExportFileName;
    request.managerKeyPath = settings.managerKeyPath;
    request.buttons = buttons;
    request.stepMessage = TovText(settings.tovMsgTable, kExportStepMessage);
    std::unique_ptr<ExportProgress> progress = OpenTovMsgProgress(settings, owner);
    // The progress text follows each button; the main window shows through
    // again as the window above it changes.
    struct Repainting : ExportProgress {
        ExportProgress& inner;
        HWND window;
        Repainting(ExportProgress& i, HWND w) : inner(i), window(w) {}
        void Step(const char* text, int percent) override {
            inner.Step(text, percent);
            if (window)
                UpdateWindow(window);
        }
        void Completed(const char* text) override { inner.Completed(text); }
    } repainting(*progress, owner);
    ExportReports reports;
    reports.cannotWrite = job_file::ShowOpenFailure;
    reports.unprotectedSecret = [&settings, owner](int button) {
        ShowQuilletMessage(settings, owner, QuilletMessage::kSecretNotProtected, MB_OK | MB_ICONERROR,
                           std::to_string(button).c_str());
    };
    return ExportConfiguration(request, repainting, reports);
}
