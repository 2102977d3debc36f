// The conversation with Readiris: found running or started, and closed again.
#pragma once
#include "framework/string.h"
#include "framework/string_array.h"
#include "quillet/bridges/application_setup.h"
#include "quillet/bridges/dde_client.h"

// Connects to Readiris ("IRIS"/"IOCR"), starting the program at `programPath`
// when none answers; `launched` tells whether it was started here.
bool ConnectReadiris(DdeClient& dde, const CString& programPath, const PeerBounds& bounds, bool& launched);

// Joins the page files into an image PDF with Readiris; true when the PDF exists.
bool MakeReadirisPdf(const CString& programPath, const PeerBounds& bounds, int jpegQuality,
                     const CStringArray& pageFiles, const char* outputPath);
