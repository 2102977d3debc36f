// German texts of the messages, in code page 1252.
#include "family/tovmsg/message_translations.h"

namespace tovmsg {

// Letters outside ASCII are octal escapes of their code page 1252 byte: \344 is 228, an a with
// umlaut. An octal escape ends after three digits at most, so the f in besch\344ftigt stays a
// letter, while a hex escape would run on into it. Each entry has to keep the placeholders of the
// English text with the same number, because the callers fill them in without knowing the
// language: 6 keeps %1 for the page and %2 for the total, 29 its single %s.
const Message kGermanMessages[] = {
    {1, "Der Vorgang konnte nicht abgeschlossen werden."},
    {2, "Der Scanner ist besch\344ftigt. Warten Sie, bis der aktuelle Auftrag beendet ist."},
    {5, "Die Seite wird in eine eigene PDF-Datei umgewandelt und gespeichert: Seite %1 "},
    {6, "Die gescannten Seiten werden in eine PDF-Datei umgewandelt und gespeichert: Seite %1 von %2"},
    {8, "Die laufenden Nummern der Dateinamen sind aufgebraucht; die letzte ist %1.\n"
        "W\344hlen Sie ein anderes Pr\344fix oder mehr Stellen f\374r die laufende Nummer."},
    {10, "Ein Pr\344fix darf keines dieser Zeichen enthalten:\n"
         "\\ / : * ? \" < > | , ;"},
    {14, "M\366chten Sie %1 beenden?\n"
         "Die Scannertasten funktionieren erst wieder, wenn das Programm erneut gestartet wird."},
    {15, "Der Scanner ist nicht angeschlossen.\n"
         "Schlie\337en Sie den Scanner an, schalten Sie ihn ein und versuchen Sie es erneut."},
    {16, "Es wurde kein E-Mail-Programm gefunden (Mapi32.dll fehlt).\n"
         "Installieren Sie ein E-Mail-Programm und richten Sie es ein, um gescannte Seiten zu versenden."},
    {26, "Der FTP-Server ist nicht erreichbar, oder sein Ordner l\344sst sich nicht \366ffnen.\n"
         "Pr\374fen Sie Hostname, Port, Benutzername, Kennwort und Remoteordner."},
    {28, "In INI-Datei exportieren..."},
    {29, "Die Tasteneinstellungen werden in %s exportiert"},
    {30, "Die Auftragsdatei %1 ist nicht vorhanden.\n"
         "Exportieren Sie zuerst die Tasteneinstellungen in eine INI-Datei."},
    {101, "Gescannte Seiten aufbewahrt: %1. Sie lie\337en sich nicht wie eingestellt speichern und liegen, "
          "in Scanreihenfolge nummeriert, in diesem Ordner:\n%2"},
    {102, "Diese Seiten des Scans konnten weder gespeichert noch aufbewahrt werden: %1. Scannen Sie sie erneut."},
    {110, "Nicht alle gescannten Seiten sind bei %1 angekommen. Die %2 Seiten, die das Programm nicht "
          "erhalten hat, sind aufbewahrt:\n%3\nSie liegen in diesem Ordner:\n%4"},
    {120, "Die Auftragsdatei %1 enth\344lt keinen Auftrag f\374r die Taste %2.\n"
          "Exportieren Sie zuerst die Einstellungen dieser Taste in die INI-Datei."},
    {130, "Das Kennwort der Taste %1 lie\337 sich f\374r die Auftragsdatei nicht sch\374tzen, daher wurden die "
          "Einstellungen nicht exportiert.\nEin Kennwort wird nie im Klartext in die Auftragsdatei geschrieben."},
    {140, "Gescannte Seiten aufbewahrt: %1. Ihr Scanauftrag endete, bevor er sie speichern konnte. Sie liegen, "
          "in Scanreihenfolge nummeriert, in diesem Ordner:\n%2"},
    {141, "Die \334bertragung zum FTP-Server brach ab: %1 Dateien wurden nicht \374bertragen.\n"
          "Sie liegen in diesem Ordner:\n%2"},
    {142, "Das E-Mail-Programm hat die gescannten Seiten nicht \374bernommen.\n%1 Dateien liegen in diesem Ordner:\n%2"},
    {143, "Der Scan wurde nicht gestartet: Der Ordner f\374r die gescannten Dateien ist nicht erreichbar oder l\344sst "
          "sich nicht anlegen:\n%1"},
    {144, "Das Programm %1 konnte mit den gescannten Dateien nicht gestartet werden.\n"
          "Die Dateien liegen in diesem Ordner:\n%2"},
    {145, "Gescannte Seiten aufbewahrt: %1. Der Drucker hat sie nicht angenommen. Sie liegen, in Scanreihenfolge "
          "nummeriert, in diesem Ordner:\n%2"},
};
// The header declares the array without a length, so other files cannot apply sizeof to it; here
// the initialiser above has fixed its size. In a 32-bit build an entry takes 8 bytes, so 24
// entries give 192 / 8 = 24, and an added entry is counted without a change here. A
// namespace-scope const would normally be private to its source file; the extern declaration in
// the included header is what lets the language table link to this one.
const size_t kGermanMessageCount = sizeof kGermanMessages / sizeof kGermanMessages[0];

} // namespace tovmsg
