// The button manager as a set-up leaves it: registered to start at logon
// (HKLM "...\CurrentVersion\Run", for every user of the machine) and started.
#pragma once
#include <string>

#include "family/setup/product.h"

// The value of the logon entry: the button manager of the program folder, quoted.
std::string LogonCommand(const Product& product);
// Writes the logon entry; false when it cannot be written.
bool RegisterLogonStart(const Product& product);
// Removes the product's logon entries, the machine's and the current user's;
// false when one is there and cannot be removed.
bool RemoveLogonStart(const std::string& productName);
// Starts the button manager as a logon would; false when it cannot be started.
bool StartButtonManager(const Product& product);
