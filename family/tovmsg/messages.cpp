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
    {130, "The password of button %1 could not be protected for the job file, so the settings were not "
          "exported.\nA password is never written to the job file in clear text."},
};

} // namespace

const char* MessageText(int number) {
    for (const Message& m : kMessages)
        if (m.number == number)
            return m.text;
    return nullptr;
}

} // namespace tovmsg
