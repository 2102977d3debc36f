// Message numbers the programs use, with the placeholders they substitute:
// "%1" and "%2" are replaced by the callers, "%s" is formatted by them.
// These English texts are every number's own; a translation may lack some.
#include "family/tovmsg/messages.h"

#include "family/tovmsg/message_translations.h"

namespace tovmsg {
namespace {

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
    {110, "Not every scanned page reached %1. The %2 pages it did not receive are kept:\n%3\n"
          "They are in this folder:\n%4"},
    {120, "The job file %1 has no job for button %2.\nExport the settings of that button to the ini file first."},
    {130, "The password of button %1 could not be protected for the job file, so the settings were not "
          "exported.\nA password is never written to the job file in clear text."},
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

struct Translation {
    WORD primaryLanguage; // every country's variant of the language reads it
    const Message* messages;
    const size_t& count;
};

const Translation kTranslations[] = {
    {LANG_GERMAN, kGermanMessages, kGermanMessageCount},
    {LANG_FRENCH, kFrenchMessages, kFrenchMessageCount},
};

} // namespace

const char* FindMessage(const Message* messages, size_t count, int number) {
    for (size_t i = 0; messages && i < count; ++i)
        if (messages[i].number == number)
            return messages[i].text;
    return nullptr;
}

const char* MessageText(const Message* translated, size_t translatedCount, int number) {
    const char* text = FindMessage(translated, translatedCount, number);
    return text ? text : FindMessage(kMessages, sizeof kMessages / sizeof kMessages[0], number);
}

const char* MessageText(LANGID language, int number) {
    for (const Translation& t : kTranslations)
        if (t.primaryLanguage == PRIMARYLANGID(language))
            return MessageText(t.messages, t.count, number);
    return MessageText(nullptr, 0, number);
}

const char* MessageText(int number) { return MessageText(MessageLanguage(), number); }

} // namespace tovmsg
