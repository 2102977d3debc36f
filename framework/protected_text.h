// Secrets in the job file (the FTP password): protected for the current user
// by the platform's data protection and written as "protected:" followed by
// the protected bytes in hexadecimal, so that the value stays one plain ini
// line. A value without that mark is a clear value from an older export.
#pragma once

#include "framework/string.h"

// The protected form of a secret into `stored`; empty for an empty secret.
// False, and `stored` empty, when the platform refuses to protect it: the
// caller then writes nothing in its place (a secret is never written in
// clear, and an empty value would pass for a secret that was never set).
bool ProtectText(const char* clear, CString& stored);

// The secret a job file value stands for. A value without the mark is the
// secret itself. A marked value that does not open (damaged, not hexadecimal,
// protected by another user or program) fails and leaves clear empty: the
// protected text is never handed on as if it were the secret.
bool UnprotectText(const char* stored, CString& clear);
