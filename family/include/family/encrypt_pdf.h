// The PDF encryption library "EncryptPdf.dll": its export "fnEncryptPdf" is
// published in SharedSettings (offset 392); nothing in the system calls it.
// The signature is ours.
#pragma once

// Results of fnEncryptPdf.
enum EncryptPdfResult : int {
    kEncryptPdfDone = 0,          // never answered by this stand-in
    kEncryptPdfBadArgument = 1,   // a null or empty path, or a path longer than 259 characters
    kEncryptPdfNoFile = 2,        // the input file does not exist or is no PDF file
    kEncryptPdfNotSupported = 3,  // this stand-in does not encrypt: the output is not written
};

// (input PDF, output PDF, user password, owner password, permission bits):
// a result above; the output file is never left behind on failure.
using EncryptPdfFn = int (*)(const char* input, const char* output, const char* userPassword,
                             const char* ownerPassword, unsigned permissions);
