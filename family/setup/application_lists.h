// Other makers' OCR, business-card and capture applications as the product
// knows them: the lists below the manager key with the rules that find each
// installed program, and (for tests and demonstrations) installing the
// stand-ins of those applications where the rules look.
#pragma once
#include <string>

#include "family/setup/product.h"
#include "family/setup/reg_writer.h"

// The "ocr" and "bcr" application lists and the "DICapture" program entry.
void WriteApplicationLists(const RegWriter& manager);

// Copies the stand-ins from `source` into "<Program Files>\Other Makers\<name>"
// and writes the keys a real installation of each would write; MaxReader's
// data library goes beside the button manager. Answers the number of
// failures.
int InstallApplicationStandins(const std::string& source, const Product& product);
