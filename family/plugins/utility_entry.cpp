// "UtilityEntry": the operation table of a template's utility plug-in. The
// same sources make every template's library; a plug-in learns its template
// from the key the button manager opens for it.
#include <windows.h>

#include <map>
#include <memory>

#include "family/plugins/attached_button.h"
#include "family/plugins/plugin_switches.h"
#include "family/plugins/template_paths.h"
#include "family/utility_plugin.h"

namespace {

// The buttons attached to this library, by their contexts: they live as long
// as the library is loaded.
using Attachments = std::map<UtilityContext*, std::unique_ptr<AttachedButton>>;
// Made at the first call, which avoids depending on the order in which the library's globals are
// set up.
Attachments& Attached() {
    static Attachments attached;
    return attached;
}

AttachedButton* Find(UtilityContext* context) {
    const auto found = Attached().find(context);
    return found == Attached().end() ? nullptr : found->second.get();
}

PluginSwitches Switches(const UtilityContext* context) {
    return ReadPluginSwitches(TemplateName(context->templateKey.GetPath().c_str()));
}

// Here 1 means unusable, which is also the answer to null arguments; Attach below uses 0 for
// failure.
int Probe(UtilityContext* context, SharedSettings* settings) {
    if (!context || !settings)
        return 1;
    return Switches(context).unavailable ? 1 : 0;
}

void Detach(UtilityContext* context) {
    // Destroys the button and with it its view, which has to come first: a window class cannot be
    // unregistered while one of its windows exists. An unknown context changes nothing.
    Attached().erase(context);
    if (Attached().empty())
        SettingsView::Unregister();
}

int Attach(UtilityContext* context, SharedSettings* settings) {
    if (!context || !settings)
        return 0;
    const PluginSwitches switches = Switches(context);
    if (switches.attachFails)
        return 0;
    auto button = std::make_unique<AttachedButton>(*context, *settings);
    // A button that fails to attach never enters the map and is destroyed on return, so later
    // calls with this context find nothing.
    if (!button->Attach(switches.ownIcon))
        return 0;
    // Attaching the same context again replaces its button; the old one is destroyed only after
    // the new one has attached.
    Attached()[context] = std::move(button);
    return 1;
}

void SetDescription(UtilityContext* context, const char* text) {
    if (AttachedButton* button = Find(context))
        button->SetDescription(text);
}

// Not called by the button manager.
void Unused(UtilityContext*) {}

void Revert(UtilityContext* context) {
    if (AttachedButton* button = Find(context))
        button->Revert();
}

void Execute(UtilityContext* context) {
    if (AttachedButton* button = Find(context))
        button->Execute();
}

void ShowView(UtilityContext* context, int show) {
    if (AttachedButton* button = Find(context))
        button->ShowView(show != 0);
}

int Ready(UtilityContext* context) {
    const AttachedButton* button = Find(context);
    // The order matters: the switches are read from the registry only for an attached button that
    // is ready, so an unknown context's template key is not touched.
    return button && button->Ready() && !Switches(context).notReady ? 1 : 0;
}

void Refresh(UtilityContext* context) {
    if (AttachedButton* button = Find(context))
        button->Refresh();
}

void SetThresholds(UtilityContext* context, const int32_t* thresholds) {
    if (AttachedButton* button = Find(context))
        button->SetThresholds(thresholds);
}

// The function's type is lost here; the caller has to cast back to the type that belongs to the
// slot.
template <typename Fn> void* Entry(Fn function) {
    return reinterpret_cast<void*>(function);
}

} // namespace

// Each call fills the same static table with the same pointers, so callers share it, must not free
// it, and may use it only while the library is loaded.
extern "C" __declspec(dllexport) void** __cdecl UtilityEntry() {
    using namespace utility_slot;
    static void* table[kTableSize] = {};
    table[kProbe] = Entry(&Probe);
    table[kAttach] = Entry(&Attach);
    table[kDetach] = Entry(&Detach);
    table[kSetDescription] = Entry(&SetDescription);
    table[kUnused4] = Entry(&Unused);
    table[kRevert] = Entry(&Revert);
    table[kExecute] = Entry(&Execute);
    table[kShowView] = Entry(&ShowView);
    table[kReady] = Entry(&Ready);
    table[kRefresh] = Entry(&Refresh);
    table[kThresholds] = Entry(&SetThresholds);
    // A notification needs nothing beyond reading the settings again, so it shares the refresh
    // function.
    table[kNotify] = Entry(&Refresh);
    return table;
}
