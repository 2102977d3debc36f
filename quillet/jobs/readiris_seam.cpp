#include "readiris_seam.h"

// The bridge to the OCR application is not part of the program yet: no PDF is
// made this way, and the pages stay where they are.
int HandPagesToReadiris(const CStringArray&, const char*) { return 0; }
