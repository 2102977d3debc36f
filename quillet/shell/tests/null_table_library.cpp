// A scanner-family library whose every table entry point answers a null
// table: the start-up tests install it in place of each library that hands
// out a table, to see the load error of each.
extern "C" __declspec(dllexport) void** EdgeFill_GetFunctionTable() { return nullptr; }
extern "C" __declspec(dllexport) void** CommonService() { return nullptr; }
extern "C" __declspec(dllexport) void** IL_GetFunctionTable() { return nullptr; }
extern "C" __declspec(dllexport) void** ScanDlgEntry() { return nullptr; }
extern "C" __declspec(dllexport) void** TovMsg_GetFunctionTable() { return nullptr; }
