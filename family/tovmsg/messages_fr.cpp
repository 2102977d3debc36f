// French texts of the messages, in code page 1252.
#include "family/tovmsg/message_translations.h"

namespace tovmsg {

// The search goes by number, so the order of entries is free, and a number left out shows its
// English text. The digit of a placeholder says which value goes there, so a sentence may be
// rearranged as long as each keeps its meaning: 110 needs %1 for the program, %2 for the number of
// pages, %3 for the pages and %4 for the folder. Accents are three-digit octal bytes of code page
// 1252, \351 being 233, an e with acute; in effectu\351e the last e is therefore a letter of its
// own.
const Message kFrenchMessages[] = {
    {1, "L'op\351ration n'a pas pu \352tre effectu\351e."},
    {2, "Le scanner est occup\351. Attendez la fin de la t\342che en cours."},
    {5, "Conversion et enregistrement de la page dans un fichier PDF distinct : page %1 "},
    {6, "Conversion et enregistrement des pages num\351ris\351es dans un seul fichier PDF : page %1 sur %2"},
    {8, "Les num\351ros s\351quentiels des noms de fichiers sont \351puis\351s : le dernier est %1.\n"
        "Choisissez un autre pr\351fixe ou un num\351ro s\351quentiel \340 plus de chiffres."},
    {10, "Un pr\351fixe ne peut contenir aucun de ces caract\350res :\n"
         "\\ / : * ? \" < > | , ;"},
    {14, "Voulez-vous quitter %1 ?\n"
         "Les boutons du scanner resteront sans effet tant que le programme n'aura pas \351t\351 red\351marr\351."},
    {15, "Le scanner n'est pas connect\351.\n"
         "Branchez le scanner, mettez-le sous tension et r\351essayez."},
    {16, "Aucun programme de messagerie n'a \351t\351 trouv\351 (Mapi32.dll est absent).\n"
         "Installez et configurez un programme de messagerie pour envoyer les pages num\351ris\351es."},
    {26, "Le serveur FTP est inaccessible, ou son dossier ne peut pas \352tre ouvert.\n"
         "V\351rifiez le nom d'h\364te, le port, le nom d'utilisateur, le mot de passe et le dossier distant."},
    {28, "Exportation vers un fichier INI..."},
    {29, "Exportation des param\350tres des boutons vers %s"},
    {30, "Le fichier de t\342ches %1 n'existe pas.\n"
         "Exportez d'abord les param\350tres des boutons dans un fichier INI."},
    {101, "Pages num\351ris\351es conserv\351es : %1. Elles n'ont pas pu \352tre enregistr\351es comme pr\351vu et se "
          "trouvent, num\351rot\351es dans l'ordre de num\351risation, dans ce dossier :\n%2"},
    {102, "Ces pages de la num\351risation n'ont pu \352tre ni enregistr\351es ni conserv\351es : %1. "
          "Num\351risez-les \340 nouveau."},
    {110, "Toutes les pages num\351ris\351es ne sont pas parvenues \340 %1. Les %2 pages que le programme n'a pas "
          "re\347ues sont conserv\351es :\n%3\nElles se trouvent dans ce dossier :\n%4"},
    {120, "Le fichier de t\342ches %1 ne contient aucune t\342che pour le bouton %2.\n"
          "Exportez d'abord les param\350tres de ce bouton dans le fichier INI."},
    {130, "Le mot de passe du bouton %1 n'a pas pu \352tre prot\351g\351 pour le fichier de t\342ches : les param\350tres "
          "n'ont pas \351t\351 export\351s.\nUn mot de passe n'est jamais \351crit en clair dans le fichier de t\342ches."},
    {140, "Pages num\351ris\351es conserv\351es : %1. Leur t\342che s'est arr\352t\351e avant de les enregistrer. Elles "
          "sont conserv\351es, num\351rot\351es dans l'ordre de num\351risation, dans ce dossier :\n%2"},
    {141, "Le transfert vers le serveur FTP s'est interrompu : %1 fichiers n'ont pas \351t\351 transf\351r\351s.\n"
          "Ils sont conserv\351s dans ce dossier :\n%2"},
    {142, "Le programme de messagerie n'a pas pris les pages num\351ris\351es.\n"
          "%1 fichiers sont conserv\351s dans ce dossier :\n%2"},
    {143, "La num\351risation n'a pas d\351marr\351 : le dossier des fichiers num\351ris\351s est inaccessible ou ne peut "
          "pas \352tre cr\351\351 :\n%1"},
    {144, "Le programme %1 n'a pas pu \352tre lanc\351 avec les fichiers num\351ris\351s.\n"
          "Les fichiers se trouvent dans ce dossier :\n%2"},
    {145, "Pages num\351ris\351es conserv\351es : %1. L'imprimante ne les a pas prises. Elles sont conserv\351es, "
          "num\351rot\351es dans l'ordre de num\351risation, dans ce dossier :\n%2"},
};
// This count is the bound of the search loop, so it must match the array exactly: too small a
// value would hide the last texts, too large a one would read past the end. Dividing the array's
// size by that of one entry keeps the two in step. In a 64-bit build an entry takes 16 bytes,
// padding included, and 384 / 16 gives 24; the comma after the last entry adds none. The line has
// to follow the array, whose length is unknown until its initialiser.
const size_t kFrenchMessageCount = sizeof kFrenchMessages / sizeof kFrenchMessages[0];

} // namespace tovmsg
