// Message numbers the programs use, with the placeholders they substitute:
// "%1" and "%2" are replaced by the callers, "%s" is formatted by them.
#include "messages.h"

namespace tovmsg {
namespace {

struct Message {
    int number;
    const char* text;
};

const Message kMessages[] = {
    {1, "The operation could not be completed."},
    {2, "The scanner is busy. Wait until the current job has finished."},
    {5, "Converting and saving the page to individual PDF file: page %1 "},
    {6, "Converting and saving scanned pages to one PDF file: page %1 of %2"},
    {8, "The serial numbers of the file names are used up: the last one is %1.\n"
        "Choose another prefix or more digits for the serial number."},
    {10, "A prefix name cannot contain any of these characters:\n\\ / : * ? \" < > | , ;"},
    {14, "Do you want to quit %1?\nThe scanner buttons will not work until it is started again."},
    {15, "The scanner is not connected.\nConnect the scanner, switch it on and try again."},
    {16, "No e-mail program could be found (Mapi32.dll is missing).\n"
         "Install and set up an e-mail program to send scanned pages."},
    {26, "The FTP server cannot be reached, or its folder cannot be opened.\n"
         "Check the host name, port, user name, password and remote folder."},
    {28, "Export to ini..."},
    {29, "Exporting the button settings to %s"},
    {30, "The job file %1 does not exist.\nExport the button settings to an ini file first."},
    {101, "Scanned pages kept: %1. They could not be saved as the button is set up (the folder cannot be "
          "reached or is full, no file name was left, or no PDF could be made). They are kept, numbered in "
          "scan order, in this folder:\n%2"},
    {102, "These pages of the scan could not be saved and could not be kept either: %1. Scan them again."},
    {140, "Scanned pages kept: %1. Their scan job ended before it had saved them. They are kept, numbered in "
          "scan order, in this folder:\n%2"},
    {141, "The upload to the FTP server broke off: %1 files were not uploaded.\n"
          "They are kept in this folder:\n%2"},
    {142, "The e-mail program did not take the scanned pages.\n%1 files are kept in this folder:\n%2"},
    {143, "The scan did not start: the folder for the scanned files cannot be reached or made:\n%1"},
    {144, "The program %1 could not be started with the scanned files.\nThe files are in this folder:\n%2"},
    {145, "Scanned pages kept: %1. The printer did not take them. They are kept, numbered in scan order, in "
          "this folder:\n%2"},
};

} // namespace

const char* MessageText(int number) {
    for (const Message& m : kMessages)
        if (m.number == number)
            return m.text;
    return nullptr;
}

} // namespace tovmsg
