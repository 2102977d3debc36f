#include "quillet/bridges/hand_over.h"

#include "framework/paths.h"
#include "framework/shell_start.h"

HandOver HandToApplication(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                           int launch) {
    using Bridge = HandOver (*)(const ApplicationSetup&, CStringArray&, const CStringArray&, int);
    static const struct {
        const char* name;
        Bridge bridge;
    } kBridges[] = {
        {"finereader", FineReaderBridge}, {"di express", DiExpressBridge}, {"readiris", ReadirisBridge},
        {"maxreader", MaxReaderBridge},   {"thocr", ThocrBridge},          {"bizcard", BizCardBridge},
        {"cardiris", CardIrisBridge},     {"hotcard", HotCardBridge},      {"kkyfile", KkyFileBridge},
        {"kkypost", KkyPostBridge},
    };
    for (const auto& entry : kBridges) {
        if (setup.name == entry.name)
            return entry.bridge(setup, inputs, documents, launch);
    }
    return HandOver::kDone;
}

void HandOverToSendTo(const CString& sendTo, const char* outputPath, int launch) {
    if (!launch || sendTo.IsEmpty() || !FileExists(sendTo) || !FileExists(outputPath))
        return;
    CString parameters;
    parameters.Format("\"%s\"", outputPath);
    ShellStart start;
    start.verb = "open";
    start.file = sendTo;
    start.parameters = parameters;
    StartThroughShell(start);
}
