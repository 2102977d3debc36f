// Handing a job's input files to its application's bridge.
#pragma once
#include "framework/string_array.h"
#include "quillet/bridges/application_setup.h"

// What the run does with the input files once a bridge has returned: delete
// them, or keep them because the application may not have had them (it could
// not be reached, or a wait for it ran out).
enum class HandOver { kDone, kKeepInputs };

// The bridge of the setup's application. A bridge that consumes input files
// as it goes deletes them and takes them off `inputs`; one that keeps some
// pages leaves on `inputs` only those the application may not have had.
HandOver HandToApplication(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                           int launch);

// Opens "Send To" with the output file when the file exists, "Send To" names
// an existing file and the launch flag is set.
void HandOverToSendTo(const CString& sendTo, const char* outputPath, int launch);

// The bridges, one per application.
HandOver ReadirisBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                        int launch);
HandOver DiExpressBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                         int launch);
HandOver FineReaderBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                          int launch);
HandOver MaxReaderBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                         int launch);
HandOver ThocrBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents, int launch);
HandOver BizCardBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                       int launch);
HandOver CardIrisBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                        int launch);
HandOver HotCardBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                       int launch);
HandOver KkyFileBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                       int launch);
HandOver KkyPostBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                       int launch);
