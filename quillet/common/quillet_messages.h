// The button manager's numbered user messages: their texts live in the TovMsg
// library, which also shows them, with the manager's name as caption.
#pragma once
#include <windows.h>

#include "family/shared_settings.h"
#include "framework/string.h"

// The message numbers of the TovMsg library that the button manager shows.
enum class QuilletMessage : int {
    kPdfProgress = 6,        // "page %1 of %2" while a PDF is made
    kSerialLimit = 8,        // serial numbers used up; %1 the largest
    kIllegalPrefix = 10,     // a prefix with a character no file name carries
    kQuitQuestion = 14,      // asks before the tray instance ends; %1 the manager's name
    kNoScanner = 15,         // the scanner is not connected
    kNoMailProgram = 16,     // no Simple MAPI library
    kFtpFailed = 26,         // the FTP connection or login failed
    kNoJobFile = 30,         // the job file does not exist; %1 its path
    kPagesKept = 101,        // pages kept for the user; %1 how many, %2 the folder (the text's last line)
    kPagesLost = 102,        // pages that could not be saved nor kept; %1 their page numbers
    kPagesNotReceived = 110, // pages an application did not get are kept; %1 application, %2 count,
                             // %3 their names, %4 their folder
    kNoButtonJob = 120,      // the job file names no job for the button; %1 its path, %2 the button
    kSecretNotProtected = 130, // the export stopped: a password of button %1 would not be protected
    kRunPagesKept = 140,     // pages of a run that died were kept; %1 how many, %2 the folder
    kFtpUploadBroken = 141,  // an upload broke off; %1 the files not uploaded, %2 their folder
    kMailNotSent = 142,      // the mail program took no file; %1 how many, %2 their folder
    kNoFolderNoScan = 143,   // a delivery job's folder cannot be made, nothing scanned; %1 the folder
    kProgramNotStarted = 144, // the custom program did not start; %1 the program, %2 the files' folder
    kPrinterRefused = 145,   // pages the printer did not take were kept; %1 how many, %2 the folder
};

// The text of a message (at most 259 characters), empty when unknown.
CString TovMessageText(void** tovMsgTable, QuilletMessage message);
// Shows a message with the TovMsg message box; the id of the button that closed it.
int ShowTovMessage(void** tovMsgTable, HWND owner, QuilletMessage message, const char* text, const char* caption,
                   UINT style, HICON icon);

// The usual case: the message's own text (with "%1" replaced by `argument`
// when one is given, "%2" by `second`), the manager's name as caption and the
// program's icon.
int ShowQuilletMessage(const SharedSettings& settings, HWND owner, QuilletMessage message, UINT style,
                       const char* argument = nullptr, const char* second = nullptr);

// A message of files kept for the user: "%1" is their count, "%2" the folder
// they are in (shown without its final backslash, on the message's last line).
int ShowKeptFilesMessage(const SharedSettings& settings, HWND owner, QuilletMessage message, int count,
                         const char* folder);
